#pragma once
#include <filesystem>
#include <vector>

// The settings page's factory reset: the preference store and every file the game wrote
// with the player's pictures (the creations, the share image and GIF) go, as if the data
// folder had been deleted. Files anyone else put in the folder stay.
class ProgressReset {
public:
    static void EraseEverything();

private:
    // Read before the store forgets which creations it lists.
    static std::vector<std::filesystem::path> FilesToDelete();
};
