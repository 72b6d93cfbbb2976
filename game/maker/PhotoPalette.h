#pragma once
#include "engine/image/RgbImage.h"

// The two ways the picture maker reduces a photo's colours, chosen with the photo panel's
// switch and kept in the preference store under kKey (0 classic, 1 natural):
// - classic: each channel cut down to a few levels by the difficulty step;
// - natural: a palette chosen by eye (PaletteQuantizer), as many colours as the step allows,
//   then tidied like a catalogue picture (PictureCleaner).
class PhotoPalette {
public:
    enum class Mode { Classic, Natural };
    static constexpr const char* kKey = "produce_palette";
    // The slider's easiest and finest steps, and the colour counts they stand for.
    static constexpr int kCoarsestStep = 176;
    static constexpr int kFinestStep = 32;
    static constexpr int kFewestColours = 4;
    static constexpr int kMostColours = 24;

    // Classic for a new player, and for a stored value that is neither mode.
    static Mode Load();
    static void Store(Mode mode);

    // The colour count for a difficulty step: a higher step, fewer colours.
    static int NaturalColours(int step);
    // The natural reduction of a 64 x 64 picture, in place.
    static void ReduceNatural(engine::RgbImage& picture, int step);
};
