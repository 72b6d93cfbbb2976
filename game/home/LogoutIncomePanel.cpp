/*
 * Works out, shows and pays the coins earned while the game was closed. Prepare finds the panel's
 * parts and fixes the coin count and the multiplier, Show opens the panel, and Claim pays and
 * closes it. Prepare must come first, since Show and Claim work on what it stored.
 * logout_coin_count is the amount still unpaid, and at zero a claim does nothing.
 */
#include "game/home/LogoutIncomePanel.h"

#include <string>

#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "engine/ui/Label.h"
#include "game/config/Texts.h"
#include "game/core/GameData.h"
#include "game/core/ProgressBatch.h"
#include "game/core/Saturating.h"

namespace {

void SetText(engine::Node* root, const char* path, const std::string& text) {
    engine::Node* node = root ? root->Find(path) : nullptr;
    if (auto* label = node ? node->GetComponent<engine::Label>() : nullptr) label->text = text;
}

}  // namespace

// 3,599 seconds at 20 coins a minute count as 59 minutes and give 1,180 coins.
std::int64_t LogoutIncomePanel::CoinsFor(std::int64_t offline_seconds, int income_per_minute) {
    // Whole minutes only; in 64 bits, since a long absence at a high income passes 2^31.
    return Saturating::Multiply(income_per_minute, offline_seconds / 60);
}

bool LogoutIncomePanel::Due() {
    // Strictly more than the minimum: 60 seconds away is not enough, 61 is.
    return GameData::logout_time_length > kMinimumOfflineSeconds && GameData::gallery_logout_income() > 0;
}

void LogoutIncomePanel::Prepare(engine::Node* panel) {
    GameData::GetIncome();
    logout_income_panel = panel;
    logout_icon = panel ? panel->Find("award") : nullptr;
    logout_coin_count = CoinsFor(GameData::logout_time_length, GameData::gallery_logout_income());
    SetText(logout_icon, "count", std::to_string(logout_coin_count));
    // Kept in logout_m so that a claim can pay the same multiple the button shows.
    logout_m = engine::Random::Range(kMultiplierMin, kMultiplierMax);
    SetText(panel, "btn_get_m/Text", Texts::Format("offline_claim", {{"times", std::to_string(logout_m)}}));
}

void LogoutIncomePanel::Show() {
    if (!logout_income_panel) return;
    if (logout_icon) {
        logout_icon->SetLocalScale({0, 0});
        icon_tween_ = engine::Tween::Scale(*logout_icon, {1, 1}, kOpenSeconds);
    }
    logout_income_panel->SetActive(true);
}

bool LogoutIncomePanel::Claim(int multiplier, const std::function<void(std::int64_t)>& onPaid,
                              std::function<void()> onClosed) {
    if (logout_coin_count <= 0) return false;
    const std::int64_t amount = Saturating::Multiply(logout_coin_count, multiplier);
    {
        // Paid once: the coins and the time they pay for go in one commit.
        ProgressBatch claim("offline claim");
        GameData::SetCoin(amount);
        GameData::GetLogoutAward();
    }
    // Zeroed before the callbacks and the closing tween, so a second press while the icon shrinks
    // returns false instead of paying again.
    logout_coin_count = 0;
    onPaid(amount);
    engine::Node* panel = logout_income_panel;
    auto hide = [panel, onClosed = std::move(onClosed)] {
        if (panel) panel->SetActive(false);
        if (onClosed) onClosed();
    };
    if (!logout_icon) {
        hide();
        return true;
    }
    icon_tween_.Kill();
    icon_tween_ = engine::Tween::Scale(*logout_icon, {0, 0}, kCloseSeconds);
    icon_tween_.OnComplete(std::move(hide));
    return true;
}
