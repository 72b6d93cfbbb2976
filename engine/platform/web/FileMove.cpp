#include "engine/platform/FileMove.h"

#include <system_error>

namespace engine {

// The page's file system has neither the no-replace flag nor hard links; nothing else in the
// page writes to it (one program, one thread), so a look before the move is enough.
bool FileMove::WithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to, std::string& why) {
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(to, ec))) {
        why = "File exists";
        return false;
    }
    std::filesystem::rename(from, to, ec);
    if (ec) why = ec.message();
    return !ec;
}

}  // namespace engine
