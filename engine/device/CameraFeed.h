#pragma once
#include <filesystem>
#include <memory>

#include "engine/device/SensorFrame.h"
#include "engine/image/Bitmap.h"
#include "engine/image/RgbImage.h"

namespace engine {

// A live camera image, polled on the main thread. Frames come as the phone's sensor would
// deliver them (see SensorFrame), rows bottom-first.
class CameraFeed {
public:
    virtual ~CameraFeed() = default;
    virtual bool Start() = 0;  // false: the camera cannot be opened
    virtual void Stop() = 0;
    // The latest image, nullptr before the first; each call of a folder feed moves on one picture.
    virtual std::shared_ptr<const RgbImage> Frame() = 0;
};

// A camera that always sees one photo: tests, demos and photos the player imports.
class FileCameraFeed : public CameraFeed {
public:
    // A photo of any size a camera makes is taken; it is scaled down to what a live image
    // needs as it is read.
    static constexpr ImageLimits kFrameLimits{.maxSide = ImageLimits::kLargestSide, .fitSide = 2048};

    explicit FileCameraFeed(std::filesystem::path file, CameraMount mount = CameraMount::Back)
        : file_(std::move(file)), mount_(mount) {}
    bool Start() override;
    void Stop() override { frame_.reset(); }
    std::shared_ptr<const RgbImage> Frame() override { return frame_; }

    // The photo as this mount sees it; nullptr (logged) when the file is not an image.
    static std::shared_ptr<const RgbImage> LoadFrame(const std::filesystem::path& file, CameraMount mount);

private:
    std::filesystem::path file_;
    CameraMount mount_;
    std::shared_ptr<const RgbImage> frame_;
};

}  // namespace engine
