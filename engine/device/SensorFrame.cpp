#include <cstddef>
#include <cstring>

#include "engine/device/SensorFrame.h"

namespace engine {

// The sensor frame is the scene transposed: its column a and row b hold the scene's row and
// column. A back sensor also runs the scene's rows top-down, a front sensor its columns right
// to left. Walked in tiles so that both images stay in the cache on a large frame.
RgbImage SensorFrame::FromUprightTopDown(const std::uint8_t* rgb, int width, int height, std::ptrdiff_t pitch,
                                         CameraMount mount) {
    const int w = width, h = height;
    RgbImage sensor(h, w);
    auto scene = [&](int x, int rowFromTop) { return rgb + rowFromTop * pitch + 3 * static_cast<std::ptrdiff_t>(x); };
    constexpr int kTile = 32;
    for (int b0 = 0; b0 < w; b0 += kTile)
        for (int a0 = 0; a0 < h; a0 += kTile)
            for (int b = b0; b < b0 + kTile && b < w; ++b)
                for (int a = a0; a < a0 + kTile && a < h; ++a)
                    std::memcpy(sensor.Pixel(a, b),
                                mount == CameraMount::Back ? scene(b, a) : scene(w - 1 - b, h - 1 - a), 3);
    return sensor;
}

// An image's rows run bottom-first: read from its top row backwards.
RgbImage SensorFrame::FromUpright(const RgbImage& upright, CameraMount mount) {
    if (upright.empty()) return RgbImage(upright.height(), upright.width());
    return FromUprightTopDown(upright.Pixel(0, upright.height() - 1), upright.width(), upright.height(),
                              -3 * static_cast<std::ptrdiff_t>(upright.width()), mount);
}

// The scene's row t (from the top) is the back sensor's column t, the front sensor's column
// counted from the right; the front sensor also runs the scene's columns from the right.
// A photo is placed pixel by pixel: its EXIF turn may send a stored row to a scene column.
void SensorFrame::PlaceUprightPixel(RgbImage& sensor, int x, int rowFromTop, const std::uint8_t* rgb,
                                    CameraMount mount) {
    const int w = sensor.height(), h = sensor.width();
    if (mount == CameraMount::Back) std::memcpy(sensor.Pixel(rowFromTop, x), rgb, 3);
    else std::memcpy(sensor.Pixel(h - 1 - rowFromTop, w - 1 - x), rgb, 3);
}

}  // namespace engine
