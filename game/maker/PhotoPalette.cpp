#include "game/maker/PhotoPalette.h"

#include <algorithm>
#include <cmath>

#include "engine/storage/Prefs.h"
#include "game/maker/PaletteQuantizer.h"
#include "game/maker/PictureCleaner.h"

namespace {

// The board leaves pure white unpainted; a white patch of a photo stays paintable as this
// near-white, the one the catalogue pictures use.
constexpr IndexedPicture::Rgb kWhite{255, 255, 255};
constexpr IndexedPicture::Rgb kOffWhite{250, 250, 246};

}  // namespace

PhotoPalette::Mode PhotoPalette::Load() { return engine::Prefs::GetInt(kKey, 0) == 1 ? Mode::Natural : Mode::Classic; }

void PhotoPalette::Store(Mode mode) { engine::Prefs::SetInt(kKey, mode == Mode::Natural ? 1 : 0); }

int PhotoPalette::NaturalColours(int step) {
    const float fine = static_cast<float>(kCoarsestStep - std::clamp(step, kFinestStep, kCoarsestStep)) /
                       static_cast<float>(kCoarsestStep - kFinestStep);
    return kFewestColours + static_cast<int>(std::lround(fine * (kMostColours - kFewestColours)));
}

void PhotoPalette::ReduceNatural(engine::RgbImage& picture, int step) {
    IndexedPicture reduced = PaletteQuantizer::Quantize(picture, NaturalColours(step));
    PictureCleaner::Clean(reduced);
    std::replace(reduced.palette.begin(), reduced.palette.end(), kWhite, kOffWhite);
    reduced.CopyTo(picture);
}
