#pragma once
#include <filesystem>

namespace engine {

// Opens a folder in the desktop's file manager (xdg-open), so a player sees where a file
// went. The path is handed over as one argument, never through a shell.
class FolderWindow {
public:
    // False when there is no file manager to ask (no xdg-open, or a browser page).
    static bool Open(const std::filesystem::path& folder);
};

}  // namespace engine
