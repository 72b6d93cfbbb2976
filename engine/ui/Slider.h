#pragma once
#include <functional>

#include "engine/input/PointerHandler.h"

namespace engine {

// A horizontal slider over its node's width. An optional child "Handle" follows the value
// and an optional child "Fill" stretches to it.
class Slider : public PointerHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    std::function<void(float)> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v);  // clamps, rounds when whole numbers; tells onValueChanged on change
    void SetValueWithoutNotify(float v);

    bool HandlesDrag() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override { SetFromPointer(e.position); }
    void OnDrag(const PointerEvent& e) override { SetFromPointer(e.position); }
    void Start() override { Layout(); }

private:
    float Normalise(float v) const;
    void SetFromPointer(Vec2 screen);
    void Layout();
    float value_ = 0;
};

}  // namespace engine
