#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Sprite;
}

// One grant waiting in the home screen's reward pop-up.
struct Reward {
    std::string reward_type;  // "coin", "gun", "mh", "auto" or "hz"
    std::int64_t reward_count = 0;
    std::shared_ptr<engine::Sprite> reward_texture;

    // What the pop-up calls the kind; empty for a kind it does not know.
    static std::string NameOf(const std::string& reward_type);
    // "x" and the count; coins above 100000 in ten-thousands.
    static std::string CountText(const std::string& reward_type, std::int64_t reward_count);
};
