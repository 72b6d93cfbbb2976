#pragma once
#include <filesystem>

namespace engine {

// File operations on the player's files; they refuse anything outside the data folder.
struct Files {
    static bool Delete(const std::filesystem::path& file);
    static bool Exists(const std::filesystem::path& file);
};

}  // namespace engine
