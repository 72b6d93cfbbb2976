/*
 * Maps a flag's text to its mode; matching is exact, so "Native" gives nullopt.
 */
#include "game/services/ServiceMode.h"

std::optional<ServiceMode> ServiceModeNamed(std::string_view name) {
    if (name == "desktop") return ServiceMode::Desktop;
    if (name == "native") return ServiceMode::Native;
    if (name == "activity") return ServiceMode::Activity;
    return std::nullopt;
}
