#pragma once
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {

struct PointerEvent {
    Vec2 position;      // logical pixels
    Vec2 delta;         // since the last event of this press
    Vec2 pressPosition;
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
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
};

}  // namespace engine
