#pragma once
#include <optional>
#include <string_view>

// Where the service facade sends ads and switches.
enum class ServiceMode {
    Desktop,   // log lines and immediate success
    Native,    // the native SDK library
    Activity,  // the game's Android activity, called by method name
};

// "desktop", "native", "activity" (the --services flag); nullopt for anything else.
std::optional<ServiceMode> ServiceModeNamed(std::string_view name);
