#pragma once
#include <filesystem>
#include <memory>

#include "engine/device/SensorFrame.h"
#include "engine/image/PhotoReader.h"
#include "engine/image/RgbImage.h"

namespace engine {

// A photo read into the frame a camera mounted so would deliver of it (of the photo seen
// upright, as its EXIF orientation says), a slice of the file
// per call, so that a large photo never stalls a frame and is never held whole: only the
// frame (at most 2048 pixels a side) and the decoder's few rows are in memory.
class PhotoFrameReader {
public:
    // A photo of any size a camera makes is taken; it is scaled down to what a live image
    // needs as it is read.
    static constexpr ImageLimits kFrameLimits{.maxSide = ImageLimits::kLargestSide, .fitSide = 2048};
    // Well within a frame: half a megapixel decodes in about 6 ms on a desktop, so a
    // 12-megapixel photo is read in 23 calls (under a second of the camera's refreshes).
    static constexpr long long kPixelsPerRead = 1 << 19;

    // Null (logged) when the file is not a photo the reader takes.
    static std::unique_ptr<PhotoFrameReader> Open(const std::filesystem::path& file, CameraMount mount);
    // Reads the next slice; Done once the frame is whole.
    PhotoReader::Progress Read(long long pixelBudget = kPixelsPerRead);
    // The whole frame, after Read said Done.
    std::shared_ptr<const RgbImage> frame() const { return frame_; }

private:
    PhotoFrameReader(std::unique_ptr<PhotoReader> reader, CameraMount mount);
    std::unique_ptr<PhotoReader> reader_;
    CameraMount mount_;
    ExifOrientation orientation_;
    std::shared_ptr<RgbImage> frame_;
};

}  // namespace engine
