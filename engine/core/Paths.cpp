#include "engine/core/Paths.h"

#include <cstdlib>
#include <map>
#include <mutex>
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

// Where a folder really lies, remembered: every name is checked against the same few folders,
// and finding out asks the system about each part of the folder's path. Only a folder that
// exists is remembered, as one made later could be a link somewhere else.
std::optional<fs::path> RealFolder(const fs::path& folder) {
    static std::mutex guard;
    static std::map<fs::path, fs::path> known;
    const std::lock_guard<std::mutex> lock(guard);
    std::error_code ec;
    const fs::path absolute = fs::absolute(folder, ec);  // a relative folder follows the working folder
    if (ec) return std::nullopt;
    if (auto it = known.find(absolute); it != known.end()) return it->second;
    fs::path real = fs::weakly_canonical(absolute, ec);
    if (ec) return std::nullopt;
    if (fs::is_directory(real, ec)) known.emplace(absolute, real);
    return real;
}

// Where the path really leads: a symbolic link inside the folder may point out of it. The
// folder it sits in is looked up among those already known; only a link itself is followed.
fs::path RealPath(const fs::path& path, std::error_code& ec) {
    const fs::path absolute = fs::absolute(path, ec);
    if (ec) return {};
    const fs::path name = absolute.filename();
    const bool plainName = !name.empty() && name != "." && name != "..";
    if (plainName && absolute.has_parent_path() && !fs::is_symlink(fs::symlink_status(absolute, ec)) && !ec) {
        const auto folder = RealFolder(absolute.parent_path());
        if (folder) return *folder / absolute.filename();
    }
    ec.clear();
    return fs::weakly_canonical(absolute, ec);
}

bool IsInsideRealFolder(const fs::path& path, const fs::path& realFolder) {
    std::error_code ec;
    const fs::path p = RealPath(path, ec);
    if (ec) return false;
    const fs::path rel = p.lexically_relative(realFolder);
    return !rel.empty() && *rel.begin() != ".." && !rel.is_absolute();
}

std::optional<fs::path> Inside(const fs::path& folder, std::string_view relative) {
    const fs::path rel(relative);
    if (rel.empty() || rel.is_absolute()) return std::nullopt;
    const fs::path joined = (folder / rel).lexically_normal();
    const auto real = RealFolder(folder);
    if (!real || !IsInsideRealFolder(joined, *real)) return std::nullopt;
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
    // The system reads a name only up to a NUL: "a.png\0b" would stand for "a.png".
    if (path.native().find('\0') != fs::path::string_type::npos) return false;
    std::error_code ec;
    const fs::path base = fs::weakly_canonical(fs::absolute(folder), ec);
    return !ec && IsInsideRealFolder(path, base);
}

bool Paths::IsInsideData(const fs::path& path) { return IsInside(path, Data()); }

fs::path Paths::DefaultData() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "pixelcolor";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/pixelcolor";
    return fs::temp_directory_path() / "pixelcolor";
}

std::optional<fs::path> Paths::ExecutableFolder() {
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (error) return std::nullopt;
    return executable.parent_path();
}

}  // namespace engine
