#pragma once
#include <functional>
#include <string>

#include "engine/scene/Tween.h"

namespace engine {
class Button;
class Label;
class Node;
}  // namespace engine

// One of the gallery's two dialogs (the purchase confirmation and the free-coin offer): a
// full-screen shade whose box "Image" pops in and out by scaling, with the message "Text"
// and, when it has one, a confirm button.
class GalleryDialog {
public:
    static constexpr float kPopSeconds = 0.2f;

    // Finds the box, its message and the named confirm button (none when `button` is empty).
    // Missing parts are logged; the dialog then shows less.
    void Attach(engine::Node* node, const std::string& button);

    // Opens with the message, the confirm button shown or not.
    void Show(const std::string& message, bool withButton);
    // Shrinks the box away and then hides the panel; `onHidden` runs once it is hidden.
    void Hide(std::function<void()> onHidden = {});
    // Shrinks the box, runs `change` (which sets the new message), then pops the box back
    // without the confirm button: the dialog stays open with the result.
    void ShowResult(std::function<void()> change);
    void SetMessage(const std::string& message);

    bool shown() const;
    // True from a confirmation until its result is on screen: a second confirm would pay twice.
    bool busy() const { return busy_; }

    engine::Node* panel = nullptr;
    engine::Node* bg = nullptr;        // the box
    engine::Label* text = nullptr;     // the message
    engine::Button* button = nullptr;  // the confirm button, if any

private:
    void ShowButton(bool shown);
    engine::Tween pop_;
    bool busy_ = false;
};
