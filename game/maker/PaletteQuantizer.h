#pragma once
#include "engine/image/RgbImage.h"
#include "game/maker/IndexedPicture.h"

// Chooses a small palette for a photo the way an eye would: colours are grouped in OKLab by
// median cut, the groups settled by a few rounds of k-means, and every pixel takes the
// closest group's colour, without dithering. The same image always gives the same picture.
class PaletteQuantizer {
public:
    static constexpr int kMaxColours = 255;

    // At most `colours` colours (1..kMaxColours), fewer when the image has fewer to give.
    static IndexedPicture Quantize(const engine::RgbImage& image, int colours);
};
