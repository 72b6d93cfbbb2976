#pragma once
#include <vector>

#include "engine/device/CameraFeed.h"

namespace engine {

// A camera whose frames are the pictures of a folder (PNG or JPEG), in name order, one more
// each time a frame is asked for, looping: a scene that changes at the rate it is watched.
// The pictures are read when the feed starts; one that cannot be read is logged and left out.
class FolderCameraFeed : public CameraFeed {
public:
    explicit FolderCameraFeed(std::filesystem::path folder, CameraMount mount = CameraMount::Back)
        : folder_(std::move(folder)), mount_(mount) {}
    bool Start() override;
    void Stop() override;
    std::shared_ptr<const RgbImage> Frame() override;

    static bool IsPictureFile(const std::filesystem::path& file);  // .png, .jpg or .jpeg, any case

private:
    std::filesystem::path folder_;
    CameraMount mount_;
    std::vector<std::shared_ptr<const RgbImage>> frames_;
    size_t next_ = 0;
};

}  // namespace engine
