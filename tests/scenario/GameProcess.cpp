#include "scenario/GameProcess.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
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
    // Without this a failed start would look like a game that ended at once (Wait() below).
    if (pid_ < 0) throw std::runtime_error(std::string("cannot start the game: ") + std::strerror(errno));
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
    // waitpid(-1) would wait for any child at all.
    if (pid_ <= 0) {
        run.err = "the game was already waited for";
        return run;
    }
    int status = 0;
    // Only the game's end may end the wait: a signal that cuts it short is waited past, and a
    // wait that fails says so instead of passing for an exit code (the folder may still be in use).
    pid_t ended = -1;
    do ended = waitpid(pid_, &status, 0);
    while (ended < 0 && errno == EINTR);
    const int waitError = errno;
    pid_ = -1;
    if (ended < 0) {
        run.err = std::string("cannot wait for the game: ") + std::strerror(waitError);
        return run;
    }
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = ReadFile(workDir_ / "stdout.txt");
    run.err = ReadFile(workDir_ / "stderr.txt");
    return run;
}

GameRun RunningGame::Kill() {
    // kill(-1) would kill every process this user may signal.
    if (pid_ > 0) ::kill(pid_, SIGKILL);
    return Wait();
}

GameRun RunGame(const std::vector<std::string>& args, const std::filesystem::path& workDir) {
    return RunningGame(args, workDir).Wait();
}

void MakePipe(const std::filesystem::path& path) {
    if (::mkfifo(path.c_str(), 0600) != 0) throw std::runtime_error("cannot make the pipe " + path.string());
}

}  // namespace test
