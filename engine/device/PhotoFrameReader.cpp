#include "engine/device/PhotoFrameReader.h"

namespace engine {

std::unique_ptr<PhotoFrameReader> PhotoFrameReader::Open(const std::filesystem::path& file, CameraMount mount) {
    auto reader = PhotoReader::Open(file, kFrameLimits);
    if (!reader) return nullptr;
    return std::unique_ptr<PhotoFrameReader>(new PhotoFrameReader(std::move(reader), mount));
}

// The sensor frame lies across the scene: the photo's width is its height.
PhotoFrameReader::PhotoFrameReader(std::unique_ptr<PhotoReader> reader, CameraMount mount)
    : reader_(std::move(reader)), mount_(mount),
      frame_(std::make_shared<RgbImage>(reader_->height(), reader_->width())) {}

PhotoReader::Progress PhotoFrameReader::Read(long long pixelBudget) {
    return reader_->Read(pixelBudget, [this](int row, const std::uint8_t* rgb) {
        SensorFrame::PlaceUprightRow(*frame_, row, rgb, mount_);
    });
}

}  // namespace engine
