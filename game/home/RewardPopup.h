#pragma once
#include <deque>
#include <functional>
#include <memory>

#include "engine/scene/Tween.h"
#include "game/home/Reward.h"

namespace engine {
class Bitmap;
class Image;
class Label;
class Node;
}  // namespace engine

// The home screen's reward pop-up: grants wait in a queue and show one at a time, each
// close bringing on the next at once until the last close hides the pop-up.
class RewardPopup {
public:
    static constexpr float kOpenSeconds = 0.3f;
    static constexpr float kCloseSeconds = 0.2f;

    // The pop-up node with its icon "award" (whose child "text" is the count) and its
    // item-name label "award_name". Any of them may be missing: the pop-up then shows less.
    void Attach(engine::Node* node);

    void Queue(Reward reward) { reward_list.push_back(std::move(reward)); }
    bool HasQueued() const { return !reward_list.empty(); }

    // Shows the first queued reward at once, even over one already shown.
    void OpenReward();
    // The next reward, or closes; `onClosed` runs once the pop-up is hidden.
    void CloseReward(std::function<void()> onClosed);
    // A just-unlocked picture, outside the queue.
    void ShowPicture(std::shared_ptr<engine::Bitmap> picture);

private:
    engine::Node* reward_ui = nullptr;
    engine::Image* reward_icon = nullptr;
    engine::Label* reward_count = nullptr;
    engine::Label* reward_item_name = nullptr;
    void Show(const std::shared_ptr<engine::Sprite>& icon, const std::string& name, const std::string& count);

    std::deque<Reward> reward_list;
    // A reward shown while the pop-up is closing stops the close, or it would hide it.
    engine::Tween closing_;
};
