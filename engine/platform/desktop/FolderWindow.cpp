#include "engine/platform/FolderWindow.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <thread>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {

bool FolderWindow::Open(const std::filesystem::path& folder) {
    std::string program = "xdg-open";
    std::string where = folder.string();
    char* argv[] = {program.data(), where.data(), nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    // The file manager's chatter is not the game's.
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, program.c_str(), &quiet, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (error != 0) {
        Log::Info("no file manager to show " + where + ": " + std::strerror(error));
        return false;
    }
    // xdg-open hands the folder on and ends; reaping it off the main thread leaves no zombie.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace engine
