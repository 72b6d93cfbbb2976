#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/Prefs.h"

// The whole preference store as one JSON object: ints as numbers, texts as strings.
std::string PrefsAsJson(const std::vector<engine::Prefs::Entry>& entries);

// Prints the store of a data folder without changing anything there (not even creating the
// folder). Returns the exit code: 0, or 2 with the reason on stderr when it cannot be read.
int PrintPrefs(const std::filesystem::path& dataFolder);
