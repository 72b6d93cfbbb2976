#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/image/RgbImage.h"

namespace engine {

// How a phone's camera sensor sits in the phone. The game turns every frame by a quarter
// (the back camera) or mirrors it across the diagonal (the front one) to make it upright, so
// a desktop camera, which sees the scene upright, hands its frames over turned the other way:
// the game's turn then brings them back upright, and the front camera's come out mirrored,
// as a selfie preview is.
enum class CameraMount { Back, Front };

struct SensorFrame {
    // The frame a sensor mounted so would deliver for an upright view of the scene.
    static RgbImage FromUpright(const RgbImage& upright, CameraMount mount);
    // The same from the bytes of an upright scene, top row first, `pitch` bytes apart: a
    // camera's own buffer, turned without a copy of it in between.
    static RgbImage FromUprightTopDown(const std::uint8_t* rgb, int width, int height, std::ptrdiff_t pitch,
                                       CameraMount mount);
    // One pixel of the upright scene (column x, row counted from its top, three bytes) put
    // where FromUpright puts it, into a sensor frame of the scene's turned size: a frame made
    // as a photo is read.
    static void PlaceUprightPixel(RgbImage& sensor, int x, int rowFromTop, const std::uint8_t* rgb, CameraMount mount);
};

}  // namespace engine
