#include "engine/resources/Resources.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/ReadableFile.h"
#include "engine/core/ThreadPool.h"
#include "engine/image/ImageHeader.h"

namespace engine {
namespace {

std::map<std::string, std::shared_ptr<Bitmap>, std::less<>>& BitmapCache() {
    static std::map<std::string, std::shared_ptr<Bitmap>, std::less<>> cache;
    return cache;
}

// Paths DecodeAhead failed to decode (and logged), each until LoadBitmap next asks for it.
std::set<std::string, std::less<>>& FailedAhead() {
    static std::set<std::string, std::less<>> failed;
    return failed;
}

}  // namespace

std::optional<std::filesystem::path> Resources::Resolve(std::string_view path,
                                                        std::initializer_list<const char*> extensions) {
    // The file found first, and only then the slower check of where it really lies: most
    // names are tried with an extension or two that do not exist.
    for (const char* ext : extensions) {
        const std::string name = std::string(path) + ext;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(Paths::Assets() / name, ec)) continue;
        return Paths::InAssets(name);  // nullopt when the name leaves the assets folder
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    const auto file = Resolve(path, {".xml", ".txt", ".json", ""});
    if (!file) {
        Log::Error("missing text resource: " + std::string(path));
        return std::nullopt;
    }
    std::ifstream in(*file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in.good() && !in.eof()) {
        Log::Error("cannot read text resource: " + std::string(path));
        return std::nullopt;
    }
    return text.str();
}

namespace {

std::optional<std::filesystem::path> FindImageFile(std::string_view path) {
    return Resources::Resolve(path, {".png", ".jpg", ".jpeg"});
}

// A picture file's pixel count from its header; 0 for a file that has none to read.
long long PixelsOf(const std::filesystem::path& file) {
    std::string reason;
    const auto opened = ReadableFile::Open(file, reason);
    const auto header = opened ? ImageHeader::ReadFile(*opened, ImageLimits::kLargestSide, reason) : std::nullopt;
    return header ? static_cast<long long>(header->width) * header->height : 0;
}

std::optional<std::filesystem::path> ImageFile(std::string_view path) {
    auto file = FindImageFile(path);
    if (!file) Log::Error("missing image resource: " + std::string(path));
    return file;
}

}  // namespace

bool Resources::HasBitmap(std::string_view path) { return BitmapCache().count(path) || ImageFile(path); }

std::shared_ptr<Bitmap> Resources::LoadBitmap(std::string_view path) {
    auto& cache = BitmapCache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    if (auto failed = FailedAhead().find(path); failed != FailedAhead().end()) {
        FailedAhead().erase(failed);
        return nullptr;
    }
    const auto file = ImageFile(path);
    if (!file) return nullptr;
    auto bitmap = Bitmap::LoadFile(*file);
    if (bitmap) cache.emplace(std::string(path), bitmap);
    return bitmap;
}

void Resources::DecodeAhead(const std::vector<std::string>& paths, const std::function<void()>& alongside) {
    struct Job {
        const std::string* path;
        std::filesystem::path file;
        std::shared_ptr<Bitmap> bitmap;
        long long pixels = 0;  // as its header says
    };
    std::vector<Job> jobs;
    for (const std::string& path : paths) {
        const bool planned = std::any_of(jobs.begin(), jobs.end(), [&](const Job& j) { return *j.path == path; });
        if (planned || BitmapCache().count(path) || FailedAhead().count(path)) continue;
        if (auto file = FindImageFile(path)) {
            const long long pixels = PixelsOf(*file);  // before the path moves into the job
            jobs.push_back({&path, std::move(*file), nullptr, pixels});
        }
    }
    // The other work and the largest pictures are taken first, so that no large one is
    // left to start last, alone, while the other threads have nothing more to do.
    std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.pixels > b.pixels; });
    const size_t extra = alongside ? 1 : 0;
    ThreadPool::Shared().ForEach(jobs.size() + extra, [&](size_t i) {
        if (i < extra) alongside();
        else jobs[i - extra].bitmap = Bitmap::LoadFile(jobs[i - extra].file);
    });
    for (Job& j : jobs) {
        if (j.bitmap) BitmapCache().emplace(*j.path, std::move(j.bitmap));
        else FailedAhead().insert(*j.path);
    }
}

std::vector<std::string> Resources::List(std::string_view folder) {
    std::vector<std::string> found;
    const auto dir = Paths::InAssets(folder);
    std::error_code ec;
    if (!dir || !std::filesystem::is_directory(*dir, ec)) {
        Log::Error("missing resource folder: " + std::string(folder));
        return found;
    }
    std::string prefix(folder);
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    for (const auto& entry : std::filesystem::directory_iterator(*dir, ec))
        if (entry.is_regular_file()) found.push_back(prefix + entry.path().stem().string());
    std::sort(found.begin(), found.end());
    return found;
}

void Resources::ClearCache() {
    BitmapCache().clear();
    FailedAhead().clear();
}

}  // namespace engine
