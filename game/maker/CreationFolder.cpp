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
    // The order they were saved in: by time, then "X.png" before "X 2.png" before "X 10.png".
    const auto order = [](const std::string& path) {
        const std::string name = CreationFile::CellName(path);
        const size_t space = name.find(' ');
        const long repeat = space == std::string::npos ? 1 : std::stol(name.substr(space + 1));
        return std::pair(name.substr(0, space), repeat);
    };
    std::sort(files.begin(), files.end(),
              [&](const std::string& a, const std::string& b) { return order(a) < order(b); });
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
