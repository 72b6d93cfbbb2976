#pragma once
#include <cstdint>
#include <filesystem>

namespace engine {

// Writes 8-bit RGBA rows to a PNG file, tuned for screenshots of flat interface art: the
// fastest deflate level and no row filter (large single-colour areas compress as well that
// way, in a fifth of the time a default encoder spends), and bands of rows compressed side
// by side on several threads into one stream.
struct PngWriter {
    enum class Order { Rgba, Bgra };  // byte order of each pixel in memory
    enum class Alpha { Keep, Drop };  // Drop writes RGB: an opaque screen needs no alpha
    static bool Write(const std::filesystem::path& file, int width, int height, const std::uint8_t* pixels, int pitch,
                      Order order = Order::Rgba, Alpha alpha = Alpha::Keep);
};

}  // namespace engine
