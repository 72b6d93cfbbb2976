#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace test {

// Runs the real game executable, as QA scripts do, and collects what it printed.
struct GameRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

GameRun RunGame(const std::vector<std::string>& args, const std::filesystem::path& workDir);
std::string ReadFile(const std::filesystem::path& file);

}  // namespace test
