#pragma once
#include <functional>

#include "engine/input/PointerHandler.h"

namespace engine {

// A clipped viewport over its child "Content", dragged along one axis (or both), kept
// within the content's extent, with a little glide after release.
class ScrollArea : public PointerHandler {
public:
    bool horizontal = false;
    bool vertical = true;
    std::function<void()> onScroll;

    Node* content() const;
    // Offset of the content's top-left from the viewport's top-left, in local units
    // (x grows as the content moves left, y as it moves up).
    Vec2 offset() const;
    void SetOffset(Vec2 offset);
    Vec2 maxOffset() const;

    bool HandlesDrag() const override { return true; }
    void Awake() override;
    void OnBeginDrag(const PointerEvent&) override { velocity_ = {}; }
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent&) override { gliding_ = true; }
    void Update() override;

private:
    Vec2 ToLocal(Vec2 screenDelta) const;
    Vec2 velocity_;
    bool gliding_ = false;
};

}  // namespace engine
