/*
 * Judges the PNG writer by a round trip: Make paints a picture from a colour function,
 * PngWriter::Write stores it, and Read decodes the file with libpng, independently of the writer.
 * The test runs seven pictures through both byte orders and both alpha settings, 28 writes to one
 * path. Pictures are held as RGBA; only the copy given to the writer is reordered, and the
 * expected bytes differ from the picture only where alpha is dropped.
 */
#include <png.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/image/PngWriter.h"
#include "support/ScopedDataDir.h"

using namespace engine;

namespace {

// Pixels 4 bytes each, top row first; the writer is handed BGRA or RGBA.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> bytes;
};

// The colour function returns 0xRRGGBBAA, and the shifts by 24, 16, 8 and 0 store it in that order
// whatever the machine's own byte order: 0x10203040 becomes the bytes 10 20 30 40.
Picture Make(int width, int height, const std::function<std::uint32_t(int, int)>& rgba) {
    Picture p{width, height, std::vector<std::uint8_t>(static_cast<size_t>(width) * height * 4)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = rgba(x, y);
            std::uint8_t* at = &p.bytes[(static_cast<size_t>(y) * width + x) * 4];
            for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(c >> (24 - 8 * i));
        }
    return p;
}

// libpng's own reading (which checks the stream's sums), as RGBA.
std::vector<std::uint8_t> Read(const std::filesystem::path& file, int& width, int& height) {
    png_image image{};
    // libpng refuses a png_image whose version is not set, and expects the other fields to start
    // at zero.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return {};
    // Set after the header is read, since that step fills in the file's own format, and before
    // PNG_IMAGE_SIZE, which works out the byte count from it.
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, the same layout as Picture. On failure width
    // and height keep the caller's values.
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) return {};
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return rgba;
}

// Whether the file ends with the picture's last chunk: nothing of an older, longer file left after it.
bool EndsAtItsLastChunk(const std::filesystem::path& file) {
    static constexpr std::uint8_t kEnd[] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    std::ifstream in(file, std::ios::binary);
    // The cast comes before the minus sign because sizeof is unsigned and would wrap. In a file
    // shorter than 12 bytes the seek fails, so the result is false.
    in.seekg(-static_cast<std::streamoff>(sizeof kEnd), std::ios::end);
    std::uint8_t tail[sizeof kEnd] = {};
    in.read(reinterpret_cast<char*>(tail), sizeof tail);
    return in && std::equal(std::begin(tail), std::end(tail), std::begin(kEnd));
}

}  // namespace

// Flat areas, edges, rows like the row above and noise, in one band and across several
// (bands are 64 rows and more), as RGB and RGBA, from either byte order; each written over
// the one before it, some over a longer file.
TEST(PngWriterTest, ReadsBackEveryPixel) {
    test::ScopedDataDir data;
    Random::Seed(7);
    std::vector<std::uint32_t> noise(600 * 300);
    // The first draw fills the upper 30 bits and the second the lowest two, so all four channels
    // vary, alpha included.
    for (auto& n : noise)
        n = static_cast<std::uint32_t>(Random::Range(0, 1 << 30)) * 4u +
            static_cast<std::uint32_t>(Random::Range(0, 3));
    const struct {
        std::string name;
        Picture picture;
    } cases[] = {
        {"one pixel", Make(1, 1, [](int, int) { return 0x10203040u; })},
        {"one colour, many bands", Make(300, 600, [](int, int) { return 0xF0E0D0FFu; })},
        {"stripes across", Make(200, 300, [](int, int y) { return (y / 7) % 2 ? 0xFF0000FFu : 0x00FF00FFu; })},
        {"stripes down", Make(200, 300, [](int x, int) { return (x / 5) % 3 ? 0x123456FFu : 0xFEDCBA80u; })},
        {"a panel on a gradient", Make(333, 257,
                                       [](int x, int y) {
                                           // The gradient adds y to the blue byte. In the last
                                           // row, y = 256, it carries into green: 0x800000FF +
                                           // 0x10000 = 0x800100FF.
                                           return x > 40 && x < 290 && y > 30 && y < 200
                                                      ? 0xFFFFFFFFu
                                                      : 0x800000FFu + (static_cast<std::uint32_t>(y) << 8);
                                       })},
        {"noise", Make(600, 300, [&](int x, int y) { return noise[static_cast<size_t>(y) * 600 + x]; })},
        {"rows too long to repeat",
         Make(11000, 3, [](int x, int y) { return x % 9 == 0 ? 0x01020304u * (y + 1) : 0xAABBCCDDu; })},
    };
    for (const auto& c : cases) {
        for (const auto order : {PngWriter::Order::Rgba, PngWriter::Order::Bgra}) {
            for (const auto alpha : {PngWriter::Alpha::Keep, PngWriter::Alpha::Drop}) {
                const Picture& p = c.picture;
                std::vector<std::uint8_t> given = p.bytes;
                // Only red and blue trade places: 10 20 30 40 is handed over as 30 20 10 40.
                if (order == PngWriter::Order::Bgra)
                    for (size_t i = 0; i < given.size(); i += 4) std::swap(given[i], given[i + 2]);
                const auto file = data.path() / "shot.png";
                const int pitch = p.width * 4;
                ASSERT_TRUE(PngWriter::Write(file, p.width, p.height, given.data(), pitch, order, alpha)) << c.name;
                EXPECT_TRUE(EndsAtItsLastChunk(file)) << c.name;
                int width = 0, height = 0;
                const auto read = Read(file, width, height);
                ASSERT_EQ(width, p.width) << c.name;
                ASSERT_EQ(height, p.height) << c.name;
                std::vector<std::uint8_t> expected = p.bytes;
                // A file without alpha is read back by libpng as opaque, so the one-pixel case
                // expects 10 20 30 FF.
                if (alpha == PngWriter::Alpha::Drop)
                    for (size_t i = 3; i < expected.size(); i += 4) expected[i] = 255;
                EXPECT_TRUE(read == expected) << c.name << (order == PngWriter::Order::Bgra ? ", BGRA" : ", RGBA")
                                              << (alpha == PngWriter::Alpha::Drop ? ", RGB" : ", RGBA");
            }
        }
    }
}
