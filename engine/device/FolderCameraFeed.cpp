/*
 * Lists a folder's pictures once in Start, then cycles through them in Frame. next_ names the
 * picture being read for as long as reading_ is set, so the two must change together. Failed
 * pictures leave the list, and the last good frame stays in view meanwhile.
 */
#include "engine/device/FolderCameraFeed.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

bool FolderCameraFeed::IsPictureFile(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    // tolower is undefined for negative values, which a plain char may hold, hence the unsigned
    // char.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
}

bool FolderCameraFeed::Start() {
    Stop();
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && IsPictureFile(it->path())) files_.push_back(it->path());
    // A listing that breaks off is logged, but the pictures found until then are still used.
    if (ec) Log::Error("camera folder " + folder_.string() + ": " + ec.message());
    // Directory order is unspecified; sorting makes the sequence repeatable.
    std::sort(files_.begin(), files_.end());
    if (files_.empty()) Log::Error("camera folder " + folder_.string() + " has no pictures");
    return !files_.empty();
}

void FolderCameraFeed::Stop() {
    files_.clear();
    next_ = 0;
    reading_.reset();
    frame_.reset();
}

void FolderCameraFeed::LeaveOut(const std::filesystem::path& file) {
    // Logged before the erase, because file refers to an element of files_ itself.
    Log::Warning("camera folder: skipping " + file.string());
    files_.erase(files_.begin() + static_cast<std::ptrdiff_t>(next_));
    // After the erase next_ already names the following picture. Only the end wraps: with 3 files
    // and next_ 2, 2 files remain and next_ becomes 0.
    if (next_ >= files_.size()) next_ = 0;
    if (files_.empty()) Log::Error("camera folder " + folder_.string() + " has no picture that can be read");
}

// Pictures that turn out unreadable are left out on the way, so one call reads at most a
// slice of one good picture, and the rest of the list is tried at most once.
std::shared_ptr<const RgbImage> FolderCameraFeed::Frame() {
    while (!files_.empty()) {
        const std::filesystem::path& file = files_[next_];
        if (!reading_) reading_ = PhotoFrameReader::Open(file, mount_);
        if (!reading_) {
            LeaveOut(file);
            continue;
        }
        const PhotoReader::Progress progress = reading_->Read();
        if (progress == PhotoReader::Progress::Reading) break;
        if (progress == PhotoReader::Progress::Failed) {
            reading_.reset();
            LeaveOut(file);
            continue;
        }
        frame_ = reading_->frame();
        reading_.reset();
        next_ = (next_ + 1) % files_.size();
        break;
    }
    return frame_;
}

}  // namespace engine
