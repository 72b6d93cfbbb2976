/*
 * Turns a grant's kind and amount into the name and count texts of the pop-up.
 */
#include "game/home/Reward.h"

#include <set>

#include "game/config/Texts.h"
#include "game/core/CoinText.h"

namespace {
constexpr std::int64_t kCoinCountShortAbove = 100000;
}

std::string Reward::NameOf(const std::string& reward_type) {
    // Guards the text lookup: a kind outside this set gives an empty name instead of a request for
    // an unlisted key.
    static const std::set<std::string> kTypes = {"coin", "gun", "mh", "auto", "hz"};
    return kTypes.contains(reward_type) ? Texts::Get("reward_" + reward_type) : std::string();
}

std::string Reward::CountText(const std::string& reward_type, std::int64_t reward_count) {
    if (reward_type == "coin") return "x" + CoinText::Show(reward_count, kCoinCountShortAbove);
    return "x" + std::to_string(reward_count);
}
