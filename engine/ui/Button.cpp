#include "engine/ui/Button.h"

#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

constexpr float kPressedScale = 0.94f;

}  // namespace

void Button::SetInteractable(bool interactable) {
    interactable_ = interactable;
    // A control that cannot be used looks dimmed.
    if (auto* g = node().GetComponent<Graphic>()) g->color.a = interactable ? 1.f : 0.5f;
}

void Button::Click() {
    if (!interactable_ || !isActiveAndEnabled()) return;
    // Copy: a listener may replace the listeners (panels rebind their buttons).
    const auto listeners = listeners_;
    for (const auto& l : listeners) l();
}

void Button::OnPointerDown(const PointerEvent&) {
    if (!interactable_ || pressed_) return;
    pressed_ = true;
    restScale_ = node().localScale();
    node().SetLocalScale(restScale_ * kPressedScale);
}

void Button::OnPointerUp(const PointerEvent&) { Release(); }

void Button::OnPointerClick(const PointerEvent&) { Click(); }

bool Button::OnLongPress(const PointerEvent&) {
    if (!longPress_ || !interactable_ || !isActiveAndEnabled()) return false;
    Release();                             // the pop-up it opens is the feedback; the button stands again
    const Listener listener = longPress_;  // it may rebind the button
    listener();
    return true;
}

void Button::OnDisable() { Release(); }

void Button::Release() {
    if (!pressed_) return;
    pressed_ = false;
    node().SetLocalScale(restScale_);
}

}  // namespace engine
