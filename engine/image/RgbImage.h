#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/image/Bitmap.h"

namespace engine {

// An image of 8-bit red, green and blue bytes without alpha, rows bottom-first like Bitmap:
// what a camera hands over and what the picture maker writes. Three bytes per pixel keep a
// camera frame small enough to copy every refresh.
class RgbImage {
public:
    RgbImage() = default;
    RgbImage(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }

    std::uint8_t* Pixel(int x, int y) { return bytes_.data() + Offset(x, y); }
    const std::uint8_t* Pixel(int x, int y) const { return bytes_.data() + Offset(x, y); }
    std::vector<std::uint8_t>& bytes() { return bytes_; }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

    // Alpha is dropped; channels are rounded to bytes as image files hold them.
    static RgbImage FromBitmap(const Bitmap& bitmap);
    // Opaque colours into an existing bitmap of the same size (false when the sizes differ).
    bool CopyTo(Bitmap& bitmap) const;

    // A PNG with 8-bit red, green and blue and no alpha channel; empty when it cannot be made.
    std::vector<std::uint8_t> EncodePng() const;
    bool SavePng(const std::filesystem::path& file) const;

private:
    size_t Offset(int x, int y) const { return (static_cast<size_t>(y) * width_ + x) * 3; }

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace engine
