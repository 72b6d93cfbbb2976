#include "engine/device/FolderCameraFeed.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

bool FolderCameraFeed::IsPictureFile(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
}

bool FolderCameraFeed::Start() {
    Stop();
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && IsPictureFile(it->path())) files.push_back(it->path());
    if (ec) Log::Error("camera folder " + folder_.string() + ": " + ec.message());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        if (auto frame = FileCameraFeed::LoadFrame(file, mount_)) frames_.push_back(std::move(frame));
        else Log::Warning("camera folder: skipping " + file.string());
    }
    if (frames_.empty()) Log::Error("camera folder " + folder_.string() + " has no pictures");
    return !frames_.empty();
}

void FolderCameraFeed::Stop() {
    frames_.clear();
    next_ = 0;
}

std::shared_ptr<const RgbImage> FolderCameraFeed::Frame() {
    if (frames_.empty()) return nullptr;
    const auto& frame = frames_[next_];
    next_ = (next_ + 1) % frames_.size();
    return frame;
}

}  // namespace engine
