#include "engine/core/Paths.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct Folders {
    fs::path assets = "assets";
    fs::path data = Paths::DefaultData();
};

Folders& State() {
    static Folders folders;
    return folders;
}

std::optional<fs::path> Inside(const fs::path& folder, std::string_view relative) {
    const fs::path rel(relative);
    if (rel.empty() || rel.is_absolute()) return std::nullopt;
    const fs::path joined = (folder / rel).lexically_normal();
    if (!Paths::IsInside(joined, folder)) return std::nullopt;
    return joined;
}

}  // namespace

const fs::path& Paths::Assets() { return State().assets; }
const fs::path& Paths::Data() { return State().data; }

void Paths::SetAssets(const fs::path& folder) { State().assets = fs::absolute(folder).lexically_normal(); }

void Paths::SetData(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) Log::Error("cannot create data folder " + folder.string() + ": " + ec.message());
    State().data = fs::absolute(folder).lexically_normal();
    Log::OpenFileIn(State().data);
}

std::optional<fs::path> Paths::InData(std::string_view relative) { return Inside(Data(), relative); }
std::optional<fs::path> Paths::InAssets(std::string_view relative) { return Inside(Assets(), relative); }

bool Paths::IsInside(const fs::path& path, const fs::path& folder) {
    // Where the path really leads: a symbolic link inside the folder may point out of it.
    std::error_code pathError, folderError;
    const fs::path p = fs::weakly_canonical(fs::absolute(path), pathError);
    const fs::path base = fs::weakly_canonical(fs::absolute(folder), folderError);
    if (pathError || folderError) return false;
    const fs::path rel = p.lexically_relative(base);
    return !rel.empty() && *rel.begin() != ".." && !rel.is_absolute();
}

bool Paths::IsInsideData(const fs::path& path) { return IsInside(path, Data()); }

fs::path Paths::DefaultData() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "pixelcolor";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/pixelcolor";
    return fs::temp_directory_path() / "pixelcolor";
}

}  // namespace engine
