#pragma once

// Reward-video identifiers, one per reward the game offers. The same names are the analytics
// events sent when the reward is paid.
struct VIDEOID {
    static constexpr const char* get_gun = "1";
    static constexpr const char* get_auto = "2";
    static constexpr const char* get_texture = "3";
    static constexpr const char* free_coin = "4";
    static constexpr const char* logout_income = "5";
};
