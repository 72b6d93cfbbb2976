#pragma once
#include <optional>

#include "engine/image/Color.h"
#include "engine/image/RgbImage.h"
#include "game/maker/PhotoPalette.h"

// The maker's conversion of a camera frame to a creation: a 64 x 64 sample, turned upright,
// its colours reduced as finely as the difficulty slider says, by channel or to the natural
// palette.
class PhotoConversion {
public:
    static constexpr int kSize = 64;  // a creation's width and height

    // The colour step for a slider value cut to a whole number, 0..10; nullopt outside.
    static std::optional<int> StepFor(float sliderValue);
    // One channel keeps floor(255 / count) + 1 levels: each is cut down to a multiple of count.
    static engine::Color ColorReduce(engine::Color color, int count);
    // A camera frame (rows bottom-first) to the upright 64 x 64 picture.
    static engine::RgbImage DrawImage(const engine::RgbImage& frame, int diff, int camera_index,
                                      PhotoPalette::Mode palette = PhotoPalette::Mode::Classic);
};
