#include "scenario/GameProcess.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace test {

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

RunningGame::RunningGame(const std::vector<std::string>& args, std::filesystem::path workDir)
    : workDir_(std::move(workDir)) {
    const auto outFile = workDir_ / "stdout.txt";
    const auto errFile = workDir_ / "stderr.txt";
    pid_ = fork();
    if (pid_ == 0) {
        if (!freopen(outFile.c_str(), "w", stdout) || !freopen(errFile.c_str(), "w", stderr)) _exit(127);
        std::vector<std::string> all{GAME_EXECUTABLE, "--assets", ASSETS_DIR};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(GAME_EXECUTABLE, argv.data());
        _exit(127);
    }
}

RunningGame::~RunningGame() {
    if (pid_ > 0) Kill();
}

GameRun RunningGame::Wait() {
    GameRun run;
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = ReadFile(workDir_ / "stdout.txt");
    run.err = ReadFile(workDir_ / "stderr.txt");
    return run;
}

GameRun RunningGame::Kill() {
    ::kill(pid_, SIGKILL);
    return Wait();
}

GameRun RunGame(const std::vector<std::string>& args, const std::filesystem::path& workDir) {
    return RunningGame(args, workDir).Wait();
}

void MakePipe(const std::filesystem::path& path) {
    if (::mkfifo(path.c_str(), 0600) != 0) throw std::runtime_error("cannot make the pipe " + path.string());
}

}  // namespace test
