#pragma once
#include <filesystem>
#include <string>

namespace engine {

// Moving a file as the platform's file system allows.
class FileMove {
public:
    // Moves `from` to `to` only if nothing is there yet, so a kept copy is never overwritten;
    // false with the reason otherwise.
    static bool WithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to, std::string& why);
};

}  // namespace engine
