#pragma once
#include <functional>

#include "engine/input/PointerHandler.h"

namespace engine {

// A clipped viewport over its child "Content", dragged along one axis (or both) and kept
// within the content's extent. A released fling keeps its speed and slows down as on a
// phone, stopping at an end; a finger landing on a moving list stops it. Over it, the mouse
// wheel moves it along its own axis; a wheel along the other axis goes on to the list around.
class ScrollArea : public PointerHandler {
public:
    bool horizontal = false;
    bool vertical = true;
    // The share of its speed a fling keeps after one second.
    float decelerationRate = 0.135f;
    float wheelStep = 160;  // local units per wheel notch
    std::function<void()> onScroll;

    Node* content() const;
    // Offset of the content's top-left from the viewport's top-left, in local units
    // (x grows as the content moves left, y as it moves up).
    Vec2 offset() const;
    void SetOffset(Vec2 offset);
    Vec2 maxOffset() const;
    // How fast the offset changes, in local units per second: followed while dragged, kept
    // by a fling.
    Vec2 velocity() const { return velocity_; }
    bool gliding() const { return gliding_; }
    void StopMovement();

    // The nearest scroll area around `node`, not counting one on `node` itself.
    static ScrollArea* Enclosing(const Node& node);

    bool HandlesDrag() const override { return true; }
    void Configure(const LayoutAttributes& attributes) override;  // horizontal, vertical
    void Awake() override;
    void OnPotentialDrag(const PointerEvent&) override { StopMovement(); }
    void OnBeginDrag(const PointerEvent&) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent&) override;
    bool OnScrollWheel(const WheelEvent& e) override;
    void Update() override;

    static constexpr float kStopSpeed = 10;  // local units per second

private:
    Vec2 ToLocal(Vec2 d) const;
    void TrackVelocity(float dt);
    void Glide(float dt);

    Vec2 velocity_;
    Vec2 movedThisFrame_;
    bool dragging_ = false;
    bool gliding_ = false;
};

}  // namespace engine
