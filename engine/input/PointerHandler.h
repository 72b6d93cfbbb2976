#pragma once
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {

struct PointerEvent {
    Vec2 position;  // logical pixels
    Vec2 delta;     // since the last event of this press
    Vec2 pressPosition;
};

// Mouse wheel notches of one frame at the pointer: y positive away from the user, x positive
// to the right.
struct WheelEvent {
    Vec2 position;
    Vec2 steps;
};

// A component that takes pointer events on its node's bounds. Overrides choose which.
class PointerHandler : public Component {
public:
    ~PointerHandler() override;
    bool TakesPointer() const override { return true; }
    virtual bool HandlesDrag() const { return false; }

    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    // The press has stayed within a few pixels of where it landed for
    // EventSystem::kLongPressSeconds. True takes it: its release is then no click.
    virtual bool OnLongPress(const PointerEvent&) { return false; }
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
    // A press landed inside this drag handler's node, which may now be dragged (sent to
    // every drag handler from the pressed node up, so a finger stops every fling it lands on).
    virtual void OnPotentialDrag(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    // Offered from the node under the pointer up to the root until one takes it (true).
    virtual bool OnScrollWheel(const WheelEvent&) { return false; }
};

}  // namespace engine
