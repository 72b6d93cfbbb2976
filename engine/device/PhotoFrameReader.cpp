#include "engine/device/PhotoFrameReader.h"

#include <cstddef>

namespace engine {

std::unique_ptr<PhotoFrameReader> PhotoFrameReader::Open(const std::filesystem::path& file, CameraMount mount) {
    auto reader = PhotoReader::Open(file, kFrameLimits);
    if (!reader) return nullptr;
    return std::unique_ptr<PhotoFrameReader>(new PhotoFrameReader(std::move(reader), mount));
}

// The scene is the photo as the player's album shows it, turned as its EXIF block says; the
// sensor frame lies across the scene: the scene's width is its height.
PhotoFrameReader::PhotoFrameReader(std::unique_ptr<PhotoReader> reader, CameraMount mount)
    : reader_(std::move(reader)),
      mount_(mount),
      orientation_(reader_->orientation()),
      frame_(orientation_.Transposes() ? std::make_shared<RgbImage>(reader_->width(), reader_->height())
                                       : std::make_shared<RgbImage>(reader_->height(), reader_->width())) {}

PhotoReader::Progress PhotoFrameReader::Read(long long pixelBudget) {
    const int width = reader_->width(), height = reader_->height();
    return reader_->Read(pixelBudget, [this, width, height](int row, const std::uint8_t* rgb) {
        for (int x = 0; x < width; ++x) {
            const auto [ux, uy] = orientation_.Upright(x, row, width, height);
            SensorFrame::PlaceUprightPixel(*frame_, ux, uy, rgb + 3 * static_cast<std::ptrdiff_t>(x), mount_);
        }
    });
}

}  // namespace engine
