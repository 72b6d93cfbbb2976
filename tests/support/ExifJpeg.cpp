/*
 * Builds a minimal Exif orientation block and splices it into a JPEG on disk. The picture is first
 * saved by the engine, then the file is read back, given the extra segment and rewritten whole.
 * The encoded image data is carried over byte for byte, so the tag changes but the pixels do not.
 */
#include "ExifJpeg.h"

#include <fstream>
#include <iterator>

#include "engine/image/Bitmap.h"

namespace test {

std::vector<std::uint8_t> ExifApp1(int orientation, bool bigEndian) {
    std::vector<std::uint8_t> out = {'E', 'x', 'i', 'f', 0, 0};
    auto number = [&out, bigEndian](unsigned v, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            // Big-endian puts the highest byte first: 0x0112 in two bytes shifts by 8, then 0,
            // giving 01 12, while little-endian gives 12 01.
            const int shift = 8 * (bigEndian ? bytes - 1 - i : i);
            out.push_back(static_cast<std::uint8_t>((v >> shift) & 0xFF));
        }
    };
    const auto order = static_cast<std::uint8_t>(bigEndian ? 'M' : 'I');
    out.insert(out.end(), {order, order});
    number(42, 2);
    number(8, 4);                                   // the first directory follows the header
    number(1, 2);                                   // one entry:
    number(0x0112, 2);                              // orientation,
    number(3, 2);                                   // a 16-bit number,
    number(1, 4);                                   // one of them,
    number(static_cast<unsigned>(orientation), 2);  // stored in place
    // The value field is four bytes wide, so two zero bytes pad the 16-bit value in either byte
    // order.
    number(0, 2);
    number(0, 4);  // no further directory
    return out;
}

bool SaveJpegWithOrientation(const engine::Bitmap& picture, int orientation, const std::filesystem::path& file) {
    if (!picture.SaveJpg(file)) return false;
    std::vector<std::uint8_t> jpeg;
    {
        std::ifstream in(file, std::ios::binary);
        jpeg.assign(std::istreambuf_iterator<char>(in), {});
    }
    if (jpeg.size() < 2) return false;
    const std::vector<std::uint8_t> app1 = ExifApp1(orientation);
    // The segment length counts its own two bytes but not the marker: the 32-byte payload gives
    // 34, stored as 00 22.
    const size_t length = app1.size() + 2;
    std::vector<std::uint8_t> segment = {0xFF, 0xE1, static_cast<std::uint8_t>(length >> 8),
                                         static_cast<std::uint8_t>(length & 0xFF)};
    segment.insert(segment.end(), app1.begin(), app1.end());
    jpeg.insert(jpeg.begin() + 2, segment.begin(), segment.end());  // right after the start marker
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
    return static_cast<bool>(out);
}

}  // namespace test
