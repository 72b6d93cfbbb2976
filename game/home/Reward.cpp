#include "game/home/Reward.h"

#include <map>

#include "game/core/CoinText.h"

namespace {
constexpr std::int64_t kCoinCountShortAbove = 100000;
}

std::string Reward::NameOf(const std::string& reward_type) {
    static const std::map<std::string, std::string> kNames = {
        {"coin", "金币"}, {"gun", "填充工具"}, {"mh", "名画"}, {"auto", "自动选色工具"}, {"hz", "画作"},
    };
    const auto found = kNames.find(reward_type);
    return found == kNames.end() ? std::string() : found->second;
}

std::string Reward::CountText(const std::string& reward_type, std::int64_t reward_count) {
    if (reward_type == "coin") return "x" + CoinText::Show(reward_count, kCoinCountShortAbove);
    return "x" + std::to_string(reward_count);
}
