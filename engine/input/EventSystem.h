#pragma once
#include "engine/core/Vec2.h"
#include "engine/input/PointerHandler.h"

namespace engine {

class Node;

// Turns the primary pointer into events on hit targets. The interface is hit-tested before
// the world; sibling order decides what is on top. Enter and exit are sent only while the
// finger is down, as a touch screen would: a hovering mouse paints nothing. The mouse wheel
// goes to what lies under the pointer, or the nearest of its ancestors that takes it. A press
// held still long enough is offered to its target as a long press.
class EventSystem {
public:
    static EventSystem& Get();

    void Process();  // once per frame, after Input::BeginFrame
    Node* Raycast(Vec2 screen, bool uiOnly = false) const;
    bool IsPointerOverUI(int fingerId) const;
    void Forget(const PointerHandler* handler);
    void Reset();

    static constexpr float kDragThreshold = 10;
    static constexpr double kLongPressSeconds = 0.5;

private:
    static PointerHandler* HandlerOf(Node* hit, bool wantDrag);
    void Wheel();
    void Press(Vec2 p);
    void Hold(Vec2 p);
    void Release(Vec2 p);
    void CheckLongPress(Vec2 p);

    PointerHandler* pressed_ = nullptr;
    PointerHandler* hovered_ = nullptr;
    PointerHandler* dragTarget_ = nullptr;
    bool dragging_ = false;
    // A press that strayed past the drag threshold, or was already offered as a long press,
    // is not offered again.
    bool longPressOver_ = false;
    bool longPressTaken_ = false;
    double pressTime_ = 0;
    Vec2 pressPosition_;
    Vec2 lastPosition_;
};

}  // namespace engine
