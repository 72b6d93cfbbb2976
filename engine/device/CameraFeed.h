#pragma once
#include <filesystem>
#include <memory>

#include "engine/image/Bitmap.h"

namespace engine {

// A live camera image. The file feed serves tests and desktops without a camera: it shows
// one picture file as if the camera were pointed at it.
class CameraFeed {
public:
    virtual ~CameraFeed() = default;
    virtual bool Start() = 0;  // false: no camera or no permission
    virtual void Stop() = 0;
    virtual std::shared_ptr<Bitmap> Frame() = 0;  // the latest image, nullptr before the first
};

class FileCameraFeed : public CameraFeed {
public:
    // A photo of any size a camera makes is taken; it is scaled down to what a live image
    // needs as it is read.
    static constexpr ImageLimits kFrameLimits{.maxSide = ImageLimits::kLargestSide, .fitSide = 2048};

    explicit FileCameraFeed(std::filesystem::path file) : file_(std::move(file)) {}
    bool Start() override;
    void Stop() override { frame_.reset(); }
    std::shared_ptr<Bitmap> Frame() override { return frame_; }

private:
    std::filesystem::path file_;
    std::shared_ptr<Bitmap> frame_;
};

}  // namespace engine
