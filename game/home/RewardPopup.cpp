/*
 * Plays queued grants through one shared set of nodes, bound by Attach. OpenReward takes the front
 * grant and hands it to Show, which fills the nodes and grows the icon from nothing. CloseReward
 * either moves on to the next grant or shrinks the icon and hides the pop-up. ShowPicture uses
 * Show directly and leaves the queue untouched.
 */
#include "game/home/RewardPopup.h"

#include "engine/scene/Node.h"
#include "engine/scene/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/core/MediaManager.h"

void RewardPopup::Attach(engine::Node* node) {
    reward_ui = node;
    // Binding to a node starts with an empty queue, so grants still waiting from before are
    // dropped.
    reward_list.clear();
    engine::Node* icon = node ? node->Find("award") : nullptr;
    reward_icon = icon ? icon->GetComponent<engine::Image>() : nullptr;
    engine::Node* count = icon ? icon->Find("text") : nullptr;
    reward_count = count ? count->GetComponent<engine::Label>() : nullptr;
    engine::Node* name = node ? node->Find("award_name") : nullptr;
    reward_item_name = name ? name->GetComponent<engine::Label>() : nullptr;
}

void RewardPopup::Show(const std::shared_ptr<engine::Sprite>& icon, const std::string& name, const std::string& count) {
    if (!reward_ui) return;
    // Comes before the icon is rescaled, so that a running close does not work against the opening
    // tween on the same node.
    closing_.Kill();
    MediaManager::Play("reward");
    if (reward_icon) {
        reward_icon->node().SetLocalScale({0, 0});
        engine::Tween::Scale(reward_icon->node(), {1, 1}, kOpenSeconds);
        reward_icon->SetSprite(icon);
    }
    reward_ui->SetActive(true);
    if (reward_count) reward_count->text = count;
    if (reward_item_name) reward_item_name->text = name;
}

void RewardPopup::OpenReward() {
    if (reward_list.empty()) return;
    Reward reward = std::move(reward_list.front());
    reward_list.pop_front();
    Show(reward.reward_texture, Reward::NameOf(reward.reward_type),
         Reward::CountText(reward.reward_type, reward.reward_count));
}

// With A and B queued, OpenReward shows A, the first close shows B, and the second finds the queue
// empty and hides the pop-up. A close that moves on to another reward returns without running its
// `onClosed`.
void RewardPopup::CloseReward(std::function<void()> onClosed) {
    if (HasQueued()) {
        OpenReward();
        return;
    }
    MediaManager::Play("button");
    engine::Node* popup = reward_ui;
    auto hide = [popup, onClosed = std::move(onClosed)] {
        if (popup) popup->SetActive(false);
        if (onClosed) onClosed();
    };
    // With no icon there is no tween whose end could trigger the hiding, so it happens at once.
    if (!reward_icon) {
        hide();
        return;
    }
    closing_ = engine::Tween::Scale(reward_icon->node(), {0, 0}, kCloseSeconds);
    closing_.OnComplete(std::move(hide));
}

void RewardPopup::ShowPicture(std::shared_ptr<engine::Bitmap> picture) {
    // The empty name clears the label, which may still hold that of an earlier reward.
    Show(engine::Sprite::Of(std::move(picture)), "", "x1");
}
