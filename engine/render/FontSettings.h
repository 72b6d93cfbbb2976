#pragma once
#include <filesystem>
#include <optional>

namespace engine {

// Where the CJK font comes from: $PIXELCOLOR_FONT when set, else the usual Debian places.
struct FontSettings {
    static std::optional<std::filesystem::path> FindFont();
};

}  // namespace engine
