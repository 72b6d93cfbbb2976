#pragma once
#include <cstdint>

#include "engine/image/Color.h"

namespace engine {

// What the next frame would show, folded into one number: every value the renderer reads
// (each drawn node's place, size and activity in drawing order, what its components draw
// from, the camera, the toast, the shake and the background). Two frames with the same
// signature draw the same pixels, so a window need not draw a still screen again.
class FrameSignature {
public:
    static std::uint64_t OfScreen(Color background);
};

}  // namespace engine
