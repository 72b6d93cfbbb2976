/*
 * Moves a dialog's box with scale tweens that share one handle, pop_, so a new move first kills
 * the one under way. Show pops the box in, while Hide and ShowResult shrink it and do the rest
 * when the tween completes. All three do nothing without a panel and a box.
 */
#include "game/gallery/GalleryDialog.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

void GalleryDialog::Attach(engine::Node* node, const std::string& buttonName) {
    panel = node;
    bg = panel ? panel->Find("Image") : nullptr;
    engine::Node* message = bg ? bg->Find("Text") : nullptr;
    text = message ? message->GetComponent<engine::Label>() : nullptr;
    engine::Node* confirm = bg && !buttonName.empty() ? bg->Find(buttonName) : nullptr;
    button = confirm ? confirm->GetComponent<engine::Button>() : nullptr;
    if (!panel || !bg || !text || (!buttonName.empty() && !button)) {
        const std::string name = panel ? panel->Path() : std::string("a gallery dialog");
        engine::Log::Error(name + " needs a box \"Image\" with a label \"Text\"" +
                           (buttonName.empty() ? "" : " and a button \"" + buttonName + "\""));
    }
}

bool GalleryDialog::shown() const { return panel && panel->activeSelf(); }

void GalleryDialog::SetMessage(const std::string& message) {
    if (text) text->text = message;
}

void GalleryDialog::ShowButton(bool shown) {
    if (button) button->node().SetActive(shown);
}

void GalleryDialog::Show(const std::string& message, bool withButton) {
    if (!panel || !bg) return;
    // A reopened dialog takes confirmations again, even if a result was still under way.
    busy_ = false;
    SetMessage(message);
    ShowButton(withButton);
    panel->SetActive(true);
    pop_.Kill();
    bg->SetLocalScale({0, 0});
    pop_ = engine::Tween::Scale(*bg, {1, 1}, kPopSeconds);
}

void GalleryDialog::Hide(std::function<void()> onHidden) {
    if (!panel || !bg) return;
    pop_.Kill();
    pop_ = engine::Tween::Scale(*bg, {0, 0}, kPopSeconds).OnComplete([this, onHidden = std::move(onHidden)] {
        // onHidden runs last, so it finds the dialog closed and no longer busy.
        panel->SetActive(false);
        busy_ = false;
        if (onHidden) onHidden();
    });
}

void GalleryDialog::ShowResult(std::function<void()> change) {
    if (!panel || !bg) return;
    busy_ = true;
    pop_.Kill();
    pop_ = engine::Tween::Scale(*bg, {0, 0}, kPopSeconds).OnComplete([this, change = std::move(change)] {
        // The text and button change while the box is at scale 0, so the swap is not seen. busy_
        // clears before the box grows back.
        change();
        ShowButton(false);
        busy_ = false;
        pop_ = engine::Tween::Scale(*bg, {1, 1}, kPopSeconds);
    });
}
