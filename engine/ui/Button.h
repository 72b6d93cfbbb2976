#pragma once
#include <functional>
#include <vector>

#include "engine/input/PointerHandler.h"

namespace engine {

// A tappable control: listeners run on click while interactable. While pressed the node
// shrinks a little, so every tap is felt. A button with a long-press listener runs it, not
// its click, when held still (see EventSystem::kLongPressSeconds).
class Button : public PointerHandler {
public:
    using Listener = std::function<void()>;
    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }
    // Null for none: a long press is then released as a plain click.
    void SetLongPressListener(Listener listener) { longPress_ = std::move(listener); }

    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);

    void Click();  // as if tapped: runs the listeners when interactable

    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerClick(const PointerEvent&) override;
    bool OnLongPress(const PointerEvent&) override;
    void OnDisable() override;

private:
    void Release();
    std::vector<Listener> listeners_;
    Listener longPress_;
    bool interactable_ = true;
    bool pressed_ = false;
    Vec2 restScale_{1, 1};
};

}  // namespace engine
