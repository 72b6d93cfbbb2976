/*
 * Puts one yes-or-no question at a time on a shared dialog node and runs the asker's step if the
 * player confirms. Ask fills in the texts, binds both buttons, stores the step and opens the box.
 * Either button drops the stored step and closes the dialog; confirming then runs it. Whether a
 * question is open is simply the node's active flag.
 */
#include "game/home/ConfirmDialog.h"

#include <utility>

#include "engine/scene/Node.h"
#include "engine/scene/PartFinder.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/core/MediaManager.h"

namespace {

constexpr const char* kPath = "MainSceneManager/ConfirmDialog";
constexpr float kOpenSeconds = 0.2f;
// A title alone moves down to the middle of the space above the buttons.
constexpr float kTitleWithDetail = 190;
constexpr float kTitleAlone = 80;

void SetText(engine::Label* label, const std::string& text) {
    if (label) label->text = text;
}

}  // namespace

ConfirmDialog* ConfirmDialog::OnHomeScreen() {
    engine::Node* node = engine::SceneManager::Get().Find(kPath);
    return node ? node->GetComponent<ConfirmDialog>() : nullptr;
}

bool ConfirmDialog::asking() const { return node().activeSelf(); }

void ConfirmDialog::Ask(Question question) {
    const engine::PartFinder parts(node(), "the question dialog");
    engine::Node* title = parts.Find("box/title");
    // With an empty detail the title goes to y 80, otherwise to y 190.
    if (title) title->SetLocalPosition({0, question.detail.empty() ? kTitleAlone : kTitleWithDetail});
    SetText(parts.Find<engine::Label>("box/title"), question.title);
    SetText(parts.Find<engine::Label>("box/Text"), question.detail);
    SetText(parts.Find<engine::Label>("box/btn_confirm/Text"), question.confirm);
    // The buttons are bound at each question: the dialog may not have woken yet.
    const std::pair<const char*, void (ConfirmDialog::*)()> buttons[] = {
        {"box/btn_confirm", &ConfirmDialog::OnConfirm}, {"box/btn_cancel", &ConfirmDialog::OnCancel}};
    for (const auto& [path, handler] : buttons) {
        auto* button = parts.Find<engine::Button>(path);
        if (!button) continue;
        // Clearing first keeps a second question from stacking another handler, which would run
        // the action twice per press.
        button->RemoveAllListeners();
        button->AddListener([this, action = handler] { (this->*action)(); });
    }
    on_confirm_ = std::move(question.on_confirm);
    node().SetActive(true);
    if (engine::Node* box = parts.Find("box")) {
        open_.Kill();
        box->SetLocalScale({0, 0});
        open_ = engine::Tween::Scale(*box, {1, 1}, kOpenSeconds);
    }
}

void ConfirmDialog::Close() {
    open_.Kill();
    // Closing during the opening tween would leave the box part-grown, so its scale is set back to
    // full.
    if (engine::Node* box = node().Find("box")) box->SetLocalScale({1, 1});
    node().SetActive(false);
}

void ConfirmDialog::OnCancel() {
    MediaManager::Play("button");
    on_confirm_ = nullptr;
    Close();
}

void ConfirmDialog::OnConfirm() {
    MediaManager::Play("button");
    // Taken out before Close and run last, so a step that asks a new question is not closed or
    // wiped by this one.
    const auto step = std::exchange(on_confirm_, nullptr);
    Close();
    if (step) step();
}
