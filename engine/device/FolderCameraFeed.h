#pragma once
#include <vector>

#include "engine/device/CameraFeed.h"

namespace engine {

// A camera whose frames are the pictures of a folder (PNG or JPEG), in name order, one more
// each time a frame is asked for, looping: a scene that changes at the rate it is watched.
// Start only lists the folder. Each picture is read when its turn comes, a slice per frame
// asked for (a large one takes several, the last picture staying in view meanwhile), so only
// the picture shown and the one being read are ever held. One that cannot be read is logged
// and left out from then on.
class FolderCameraFeed : public CameraFeed {
public:
    explicit FolderCameraFeed(std::filesystem::path folder, CameraMount mount = CameraMount::Back)
        : folder_(std::move(folder)), mount_(mount) {}
    bool Start() override;  // false (logged) when the folder lists no picture
    void Stop() override;
    std::shared_ptr<const RgbImage> Frame() override;

    static bool IsPictureFile(const std::filesystem::path& file);  // .png, .jpg or .jpeg, any case

private:
    void LeaveOut(const std::filesystem::path& file);

    std::filesystem::path folder_;
    CameraMount mount_;
    std::vector<std::filesystem::path> files_;
    size_t next_ = 0;  // the picture to read next
    std::unique_ptr<PhotoFrameReader> reading_;
    std::shared_ptr<const RgbImage> frame_;
};

}  // namespace engine
