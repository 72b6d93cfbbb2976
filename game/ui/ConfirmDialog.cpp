/*
 * Puts a question to the player and runs the caller's step if the answer is yes. Ask arranges the
 * box, fills in the texts, binds the buttons, stores the step and shows the node. Both answers
 * empty on_confirm_ and go through Close, so a step runs at most once. A question asked while
 * another is open replaces it, and the earlier step is dropped.
 */
#include "game/ui/ConfirmDialog.h"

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
constexpr const char* kMoved[] = {"box", "box/title", "box/btn_cancel", "box/btn_confirm"};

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
    Arrange(parts, !question.detail.empty());
    SetText(parts.Find<engine::Label>("box/title"), question.title);
    SetText(parts.Find<engine::Label>("box/Text"), question.detail);
    SetText(parts.Find<engine::Label>("box/btn_confirm/Text"), question.confirm);
    // The buttons are bound at each question: the dialog may not have woken yet.
    const std::pair<const char*, void (ConfirmDialog::*)()> buttons[] = {{"box/btn_confirm", &ConfirmDialog::OnConfirm},
                                                                         {"box/btn_cancel", &ConfirmDialog::OnCancel}};
    for (const auto& [path, handler] : buttons) {
        auto* button = parts.Find<engine::Button>(path);
        if (!button) continue;
        // Without this, each further question would add another listener and one press would run
        // the handler several times.
        button->RemoveAllListeners();
        // The method pointer is copied into the lambda, since the buttons array is gone once Ask
        // returns.
        button->AddListener([this, action = handler] { (this->*action)(); });
    }
    on_confirm_ = std::move(question.on_confirm);
    node().SetActive(true);
    if (engine::Node* box = parts.Find("box")) {
        // An opening still running from an earlier question would fight over the scale with the
        // new one.
        open_.Kill();
        box->SetLocalScale({0, 0});
        open_ = engine::Tween::Scale(*box, {1, 1}, kOpenSeconds);
    }
}

// The layout has room for a line below the title; a title alone closes that gap, the box
// shrinking round the title and the buttons.
void ConfirmDialog::Arrange(const engine::PartFinder& parts, bool withDetail) {
    engine::Node* detail = parts.Find("box/Text");
    if (!detail) return;
    // Places are recorded once and every later layout starts from them, so the shrinking never
    // adds up and a question with a detail gets the full box back.
    if (laid_out_.empty())
        for (const char* path : kMoved)
            if (engine::Node* n = parts.Find(path)) laid_out_.push_back({n, n->localPosition(), n->size()});
    // Half the detail's height comes off the box at the top and half at the bottom. With a detail
    // 40 high the gap is 20: a box 300 high becomes 260 with its top at 130, a button 60 high at
    // -100 moves to -80 with its top at -50, and the title lands at (130 - 50) / 2 = 40.
    const float gap = withDetail ? 0 : detail->size().y / 2;
    detail->SetActive(withDetail);
    float boxTop = 0, buttonsTop = 0;
    for (const Placed& p : laid_out_) {
        if (p.node->name() == "box") {
            p.node->SetSize({p.size.x, p.size.y - 2 * gap});
            boxTop = p.size.y / 2 - gap;
            continue;
        }
        const float towardsMiddle = p.position.y > 0 ? -gap : gap;
        p.node->SetLocalPosition({p.position.x, p.position.y + towardsMiddle});
        if (p.position.y < 0) buttonsTop = p.position.y + towardsMiddle + p.size.y / 2;
    }
    // Alone, the title sits in the middle of the room above the buttons.
    if (engine::Node* title = parts.Find("box/title"); title && !withDetail)
        title->SetLocalPosition({title->localPosition().x, (boxTop + buttonsTop) / 2});
}

void ConfirmDialog::Close() {
    open_.Kill();
    // Closing in the middle of the opening would otherwise leave the box at a partial scale.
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
    // The step is taken out first and run last, because it may ask a new question, which Close
    // would hide again.
    const auto step = std::exchange(on_confirm_, nullptr);
    Close();
    if (step) step();
}
