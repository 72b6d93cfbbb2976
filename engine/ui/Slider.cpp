/*
 * Turns a pointer's x or a given value into a value within the range, then places the handle and
 * fill to match.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/scene/Screen.h"

namespace engine {

float Slider::Normalise(float v) const {
    // std::clamp needs its lower bound first, so the limits are sorted; minValue may then exceed
    // maxValue, which makes the slider run backwards.
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    v = Normalise(v);
    if (v == value_) return;
    value_ = v;
    Layout();
    if (onValueChanged) onValueChanged(value_);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Normalise(v);
    Layout();
}

void Slider::SetFromPointer(Vec2 screen) {
    const Rect r = Screen::ScreenRect(node());
    if (r.w <= 0) return;
    const float t = std::clamp((screen.x - r.x) / r.w, 0.f, 1.f);
    SetValue(minValue + t * (maxValue - minValue));
}

void Slider::Layout() {
    const float span = maxValue - minValue;
    // With width 200, pivot 0.5 and value 0.25 in 0 to 1, left is -100, the handle lands at -50
    // and the fill is 50 wide. An empty range gives 0 instead of dividing by zero.
    const float t = span == 0 ? 0 : (value_ - minValue) / span;
    const float w = node().size().x;
    const float left = -node().pivot().x * w;
    if (Node* handle = node().Find("Handle")) handle->SetLocalPosition({left + t * w, handle->localPosition().y});
    if (Node* fill = node().Find("Fill")) {
        fill->SetPivot({0, fill->pivot().y});
        fill->SetLocalPosition({left, fill->localPosition().y});
        fill->SetSize({t * w, fill->size().y});
    }
}

}  // namespace engine
