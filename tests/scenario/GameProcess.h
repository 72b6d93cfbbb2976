#pragma once
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace test {

// Runs the real game executable, as QA scripts do, and collects what it printed.
struct GameRun {
    int exitCode = -1;  // 128 + the signal when it was killed
    std::string out;
    std::string err;
};

GameRun RunGame(const std::vector<std::string>& args, const std::filesystem::path& workDir);
std::string ReadFile(const std::filesystem::path& file);

// A copy of the game that runs on while the test acts, for instance feeding its script
// through a pipe. Its output goes to stdout.txt and stderr.txt in `workDir`.
class RunningGame {
public:
    RunningGame(const std::vector<std::string>& args, std::filesystem::path workDir);
    ~RunningGame();  // kills it if it still runs
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    GameRun Wait();
    GameRun Kill();  // SIGKILL: no chance to save or clean up

private:
    pid_t pid_;
    std::filesystem::path workDir_;
};

// Makes a named pipe; a script or a dump given this path waits for the test at the other end.
void MakePipe(const std::filesystem::path& path);

}  // namespace test
