#include "game/maker/CreationFolder.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "game/maker/CreationFile.h"

namespace {

namespace fs = std::filesystem;

// Each regular file directly in the data folder (a link is never the game's own); `visit`
// gets its name.
template <typename Visit>
void EachFile(Visit visit) {
    std::error_code ec;
    for (fs::directory_iterator it(engine::Paths::Data(), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code type;
        if (it->symlink_status(type).type() == fs::file_type::regular) visit(it->path());
    }
}

}  // namespace

std::vector<std::string> CreationFolder::OwnFiles() {
    std::vector<std::string> files;
    EachFile([&](const fs::path& file) {
        if (CreationFile::IsOwnName(file.filename().string())) files.push_back(file.string());
    });
    std::sort(files.begin(), files.end());
    return files;
}

void CreationFolder::RemoveUnfinished() {
    const std::string suffix = engine::AtomicFile::kTemporarySuffix;
    EachFile([&](const fs::path& file) {
        const std::string name = file.filename().string();
        if (!name.ends_with(suffix) || !CreationFile::IsOwnName(name.substr(0, name.size() - suffix.size()))) return;
        std::error_code ec;
        if (fs::remove(file, ec)) engine::Log::Info("removed an unfinished save: " + file.string());
    });
}
