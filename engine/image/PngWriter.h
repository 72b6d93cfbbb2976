#pragma once
#include <cstdint>
#include <filesystem>

namespace engine {

// Writes 8-bit RGBA rows to a PNG file, tuned for screenshots of flat interface art: no row
// filter, and a deflate that looks only for repeats of the pixel to the left and of the row
// above (RunDeflater), which is what single-colour areas and straight edges are; bands of rows
// are compressed side by side on several threads into one stream.
struct PngWriter {
    enum class Order { Rgba, Bgra };  // byte order of each pixel in memory
    enum class Alpha { Keep, Drop };  // Drop writes RGB: an opaque screen needs no alpha
    static bool Write(const std::filesystem::path& file, int width, int height, const std::uint8_t* pixels, int pitch,
                      Order order = Order::Rgba, Alpha alpha = Alpha::Keep);
};

}  // namespace engine
