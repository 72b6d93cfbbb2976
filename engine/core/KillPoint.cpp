#include "engine/core/KillPoint.h"

#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>

namespace engine {
namespace {

const std::optional<std::string>& Target() {
    static const std::optional<std::string> step = []() -> std::optional<std::string> {
        const char* named = std::getenv("PIXELCOLOR_KILL_AT");
        if (!named || !*named) return std::nullopt;
        return std::string(named);
    }();
    return step;
}

}  // namespace

bool KillPoint::Armed() { return Target().has_value(); }

void KillPoint::Reach(std::string_view step) {
    if (Target() && *Target() == step) std::raise(SIGKILL);
}

}  // namespace engine
