/*
 * Renames in one system call that fails if the target exists, and falls back to a hard link plus
 * removal of the old name.
 */
#include "engine/platform/FileMove.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

bool FileMove::WithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to, std::string& why) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno == EINVAL || errno == ENOSYS) {  // a file system without the flag
        // link, too, fails when the target exists.
        if (::link(from.c_str(), to.c_str()) == 0 && ::unlink(from.c_str()) == 0) return true;
    }
    why = std::strerror(errno);
    return false;
}

}  // namespace engine
