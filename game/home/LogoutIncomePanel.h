#pragma once
#include <cstdint>
#include <functional>

#include "engine/scene/Tween.h"

namespace engine {
class Node;
}

// The panel that pays what the gallery earned while the game was closed: every whole
// minute of offline time pays the offline income per minute, or that times a multiplier
// of 5 to 10 for watching a video.
class LogoutIncomePanel {
public:
    static constexpr int kMinimumOfflineSeconds = 60;
    static constexpr int kMultiplierMin = 5;
    static constexpr int kMultiplierMax = 10;
    static constexpr float kOpenSeconds = 0.5f;
    static constexpr float kCloseSeconds = 0.2f;

    // Coins waiting for this many offline seconds at this income per minute.
    static std::int64_t CoinsFor(std::int64_t offline_seconds, int income_per_minute);
    // Whether the panel is offered: more than a minute away and something hung that earns.
    static bool Due();

    // Finds the panel's parts, counts the coins and draws the multiplier; shows nothing yet.
    void Prepare(engine::Node* panel);
    void Show();

    // Pays `multiplier` times the waiting coins, marks the offline time as paid and closes;
    // `onPaid(amount)` runs at once, `onClosed` once the panel is hidden. False when nothing waits.
    bool Claim(int multiplier, const std::function<void(std::int64_t)>& onPaid, std::function<void()> onClosed);

    engine::Node* logout_income_panel = nullptr;
    int logout_m = kMultiplierMin;

private:
    engine::Node* logout_icon = nullptr;
    std::int64_t logout_coin_count = 0;
    engine::Tween icon_tween_;
};
