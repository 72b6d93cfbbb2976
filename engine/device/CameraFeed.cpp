#include "engine/device/CameraFeed.h"

namespace engine {

std::shared_ptr<const RgbImage> FileCameraFeed::LoadFrame(const std::filesystem::path& file, CameraMount mount) {
    const auto photo = Bitmap::LoadFile(file, kFrameLimits);
    if (!photo || photo->width() == 0 || photo->height() == 0) return nullptr;
    return std::make_shared<const RgbImage>(SensorFrame::FromUpright(RgbImage::FromBitmap(*photo), mount));
}

bool FileCameraFeed::Start() {
    frame_ = LoadFrame(file_, mount_);
    return frame_ != nullptr;
}

}  // namespace engine
