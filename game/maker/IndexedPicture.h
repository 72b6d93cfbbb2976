#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/image/RgbImage.h"

// A picture as a palette and, for every cell, the palette entry it shows: the form in which
// the picture maker chooses and cleans a photo's colours. Cells run row by row from the
// bottom, like RgbImage's pixels.
struct IndexedPicture {
    using Rgb = std::array<std::uint8_t, 3>;

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> cells;  // palette positions
    std::vector<Rgb> palette;

    std::uint8_t& At(int x, int y) { return cells[static_cast<size_t>(y) * width + x]; }
    std::uint8_t At(int x, int y) const { return cells[static_cast<size_t>(y) * width + x]; }
    // The cells' colours into an image of the same size (false when the sizes differ).
    bool CopyTo(engine::RgbImage& image) const {
        if (image.width() != width || image.height() != height) return false;
        std::uint8_t* out = image.bytes().data();
        for (const std::uint8_t cell : cells) {
            const Rgb& colour = palette[cell];
            *out++ = colour[0];
            *out++ = colour[1];
            *out++ = colour[2];
        }
        return true;
    }
};
