#pragma once
#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

namespace engine {

// The pixels of an 8-bit RGB or RGBA PNG decoded by libpng straight into the RGBA bytes a
// bitmap keeps, as SDL_image would decode and convert them (no alpha is opaque), without its
// surface and the copy out of it: the pictures of a first frame, the logo above all.
class PngRgba {
public:
    // Nothing when the file (read from its start) is any other kind of PNG, or not
    // width x height, or fails to decode: the caller then reads it the general way.
    static std::optional<std::vector<std::uint8_t>> Decode(std::FILE* file, int width, int height);
};

}  // namespace engine
