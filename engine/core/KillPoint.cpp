#include "engine/core/KillPoint.h"

#include <csignal>
#include <cstdio>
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
    if (!Target() || *Target() != step) return;
    // Said first, so that a test tells this kill from any other end by SIGKILL (the system
    // short of memory, a timeout) that would land at some other moment; stderr is unbuffered.
    std::fprintf(stderr, "kill point: %.*s\n", static_cast<int>(step.size()), step.data());
    std::raise(SIGKILL);
}

}  // namespace engine
