#pragma once
#include <memory>
#include <vector>

#include "engine/scene/Tween.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine
class LoginCell;
class RewardPopup;

// The seven-day sign-in dialog of the home screen: one reward per calendar day on which the
// game is opened, in a fixed order, until the seventh closes the offer for good.
class LoginAwardPanel {
public:
    static constexpr float kAutoOpenSeconds = 0.4f;
    static constexpr float kButtonSeconds = 0.2f;

    // A reward is due when the last collection was before `date` (yyyyMMdd).
    static bool IsDue(int date);

    void Attach(engine::Node* panel, engine::Node* button);
    // The seventh day's coin picture, the icon of every coin reward on the home screen.
    std::shared_ptr<engine::Sprite> CoinIcon() const { return IconOf("day_7/icon_1"); }
    void InitLoginAward();
    void OpenLoginAward();
    void OnLoginAwardOpen();
    void OnLoginAwardClose();
    // Grants the due day's reward into the store and queues what the pop-up shows.
    void OnGetLoginAward(RewardPopup& rewards);

    engine::Node* btn_login_award = nullptr;

private:
    engine::Node* login_ui = nullptr;
    engine::Node* login_ui_bg = nullptr;
    std::vector<LoginCell*> login_award_list;
    std::shared_ptr<engine::Sprite> IconOf(const char* path) const;
    void Open(float seconds);
    void Grant(int day, RewardPopup& rewards);

    engine::Tween box_tween_;
};
