/*
 * Checks that reading a photo row by row gives the same pixels as decoding it whole, and that
 * damaged or oversized files are refused with a log line. WritePng and WriteJpeg make small files
 * of many formats in a scoped data folder. ReadAll drives a PhotoReader to its end and gathers the
 * rows into an RgbImage, which is compared byte for byte with what Bitmap::LoadFile gives. Bitmap
 * itself is compared with SDL_image.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include <jpeglib.h>
#include <png.h>

#include "engine/core/Log.h"
#include "engine/image/Bitmap.h"
#include "engine/image/PhotoReader.h"
#include "engine/image/RgbImage.h"
#include "support/ScopedDataDir.h"

namespace {

using namespace engine;

// The sides differ, so a swap of width and height would show. Both are above the fit of 16 used
// below, and a limit of 30 lies between them.
constexpr int kWidth = 37, kHeight = 23;

// Channel c of pixel (x, y), top row first: every pixel differs from its neighbours.
std::uint8_t Channel(int x, int y, int c) { return static_cast<std::uint8_t>((x * 7 + y * 13 + c * 85) ^ (x * y)); }

// A PNG of the libpng format given (grey, alpha, 16-bit, a colour map...) through its
// simplified writer.
bool WritePng(const std::filesystem::path& file, png_uint_32 format) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = kWidth;
    image.height = kHeight;
    // With the colour-map flag set, libpng counts one channel per pixel. It is cleared here so
    // that the real samples are counted, four for RGBA.
    image.format = format & ~PNG_FORMAT_FLAG_COLORMAP;
    const int channels = PNG_IMAGE_PIXEL_CHANNELS(image.format);
    const bool linear = format & PNG_FORMAT_FLAG_LINEAR;
    // Both buffers are filled whatever the format; the write at the end picks the one that suits
    // it.
    std::vector<png_uint_16> wide(static_cast<size_t>(kWidth) * kHeight * channels);
    std::vector<png_byte> bytes(wide.size());
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            for (int c = 0; c < channels; ++c) {
                // Samples are interleaved, row after row: with 4 channels, channel 3 of pixel (2,
                // 1) is at (1 * 37 + 2) * 4 + 3 = 159.
                const size_t i = (static_cast<size_t>(y) * kWidth + x) * channels + c;
                bytes[i] = Channel(x, y, c) & (format & PNG_FORMAT_FLAG_COLORMAP ? 0xC0 : 0xFF);
                // Multiplying by 257 repeats the byte in both halves, so 255 becomes 65535. Adding
                // x makes the halves differ, which gives the samples more than eight bits of
                // detail; a sum past 65535 wraps in the cast.
                wide[i] = static_cast<png_uint_16>(bytes[i] * 257 + x);
            }
    if (format & PNG_FORMAT_FLAG_COLORMAP) {
        // Few colours: the writer keeps them as a palette.
        std::vector<png_byte> map(256 * 4);
        std::vector<png_byte> indices(static_cast<size_t>(kWidth) * kHeight);
        // The flag comes back for the write, since libpng now gets one index per pixel and a
        // separate map.
        image.format = format;
        image.colormap_entries = 64;
        // The index holds two bits for each colour, red lowest, in steps of 64. Entry 27 is binary
        // 011011 and gives red 192, green 128 and blue 64. Entry 5 is the only transparent one.
        for (int i = 0; i < 64; ++i) {
            map[4 * i] = static_cast<png_byte>((i & 3) * 64);
            map[4 * i + 1] = static_cast<png_byte>((i >> 2 & 3) * 64);
            map[4 * i + 2] = static_cast<png_byte>((i >> 4) * 64);
            map[4 * i + 3] = i == 5 ? 0 : 255;
        }
        for (size_t i = 0; i < indices.size(); ++i)
            indices[i] = static_cast<png_byte>(bytes[3 * (i % (bytes.size() / 3))] % 64);
        return png_image_write_to_file(&image, file.c_str(), 0, indices.data(), 0, map.data()) != 0;
    }
    // The first 0 keeps linear samples at sixteen bits instead of converting them to eight, and
    // the second, the row stride, means that the rows are packed without gaps.
    return png_image_write_to_file(&image, file.c_str(), 0, linear ? static_cast<void*>(wide.data()) : bytes.data(), 0,
                                   nullptr) != 0;
}

// A JPEG through libjpeg: colour or grey, baseline or progressive.
bool WriteJpeg(const std::filesystem::path& file, bool grey, bool progressive) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) return false;
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The standard handler ends the process on a fatal libjpeg error, so false comes back only
    // when the file cannot be opened or closed.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, out);
    info.image_width = kWidth;
    info.image_height = kHeight;
    info.input_components = grey ? 1 : 3;
    info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults depend on the input colour space, so it is set before them. They also reset the
    // other parameters, so quality and progression have to come after.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 85, TRUE);
    if (progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(static_cast<size_t>(kWidth) * info.input_components);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x)
            for (int c = 0; c < info.input_components; ++c)
                row[static_cast<size_t>(x) * info.input_components + c] = Channel(x, y, c);
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Closing flushes what is still buffered, so a write that fails late shows up here.
    return std::fclose(out) == 0;
}

// What the reader makes of a file, as an image with rows bottom-first.
std::optional<RgbImage> ReadAll(const std::filesystem::path& file, ImageLimits limits) {
    auto reader = PhotoReader::Open(file, limits);
    if (!reader) return std::nullopt;
    RgbImage image(reader->width(), reader->height());
    auto progress = PhotoReader::Progress::Reading;
    // Read is called again for as long as it reports Reading, and it hands rows to the callback
    // from the top. The image is stored bottom-first, so at a height of 23 row 0 goes to row 22
    // and row 22 to row 0, each with three bytes a pixel.
    while (progress == PhotoReader::Progress::Reading)
        progress = reader->Read(kWidth, [&](int row, const std::uint8_t* rgb) {
            std::copy_n(rgb, 3 * image.width(), image.Pixel(0, image.height() - 1 - row));
        });
    // A failure part way discards the rows already copied, so the caller never gets half a
    // picture.
    if (progress == PhotoReader::Progress::Failed) return std::nullopt;
    return image;
}

class PhotoReaderTest : public ::testing::Test {
protected:
    test::ScopedDataDir data;
};

// Read by rows and scaled as it is read, a photo has the very bytes the whole-file decoder
// gives it, whatever kind of file it is.
TEST_F(PhotoReaderTest, EveryKindOfFileReadsAsTheWholeFileDecoderReadsIt) {
    struct Case {
        const char* name;
        std::function<bool(const std::filesystem::path&)> write;
    };
    const std::vector<Case> cases = {
        {"rgb.png", [](const auto& f) { return WritePng(f, PNG_FORMAT_RGB); }},
        {"rgba.png", [](const auto& f) { return WritePng(f, PNG_FORMAT_RGBA); }},
        {"grey.png", [](const auto& f) { return WritePng(f, PNG_FORMAT_GRAY); }},
        {"grey_alpha.png", [](const auto& f) { return WritePng(f, PNG_FORMAT_GA); }},
        {"sixteen_bit.png", [](const auto& f) { return WritePng(f, PNG_FORMAT_LINEAR_RGB_ALPHA); }},
        {"palette.png", [](const auto& f) { return WritePng(f, PNG_FORMAT_RGBA | PNG_FORMAT_FLAG_COLORMAP); }},
        {"colour.jpg", [](const auto& f) { return WriteJpeg(f, false, false); }},
        {"grey.jpg", [](const auto& f) { return WriteJpeg(f, true, false); }},
        {"progressive.jpg", [](const auto& f) { return WriteJpeg(f, false, true); }},
    };
    for (const Case& c : cases) {
        const auto file = data.path() / c.name;
        ASSERT_TRUE(c.write(file)) << c.name;
        // A fit of 16 is smaller than either side, so the rows have to be scaled while they are
        // read.
        for (int fit : {0, 16}) {
            SCOPED_TRACE(std::string(c.name) + " fit " + std::to_string(fit));
            const ImageLimits limits{.fitSide = fit};
            const auto whole = Bitmap::LoadFile(file, limits);
            const auto rows = ReadAll(file, limits);
            ASSERT_TRUE(whole && rows);
            EXPECT_EQ(rows->width(), whole->width());
            EXPECT_EQ(rows->height(), whole->height());
            // FromBitmap brings the whole decode into the same layout, and the bytes must be
            // equal, with no tolerance for rounding.
            EXPECT_EQ(rows->bytes(), RgbImage::FromBitmap(*whole).bytes());
        }
    }
}

// A bitmap of a PNG holds the very RGBA bytes SDL_image decodes it to, whichever decoder read
// it (the straight one for 8-bit colour, SDL_image for the rest); a file cut short is refused.
TEST_F(PhotoReaderTest, PngBitmapsHoldTheBytesSdlImageDecodes) {
    for (const auto& [name, format] : std::vector<std::pair<const char*, png_uint_32>>{
             {"rgb.png", PNG_FORMAT_RGB},
             {"rgba.png", PNG_FORMAT_RGBA},
             {"grey_alpha.png", PNG_FORMAT_GA},
             {"palette.png", PNG_FORMAT_RGBA | PNG_FORMAT_FLAG_COLORMAP}}) {
        SCOPED_TRACE(name);
        const auto file = data.path() / name;
        ASSERT_TRUE(WritePng(file, format));
        SDL_Surface* decoded = IMG_Load(file.c_str());
        ASSERT_NE(decoded, nullptr);
        // SDL_image may return a palette or another byte order. The conversion makes a new surface
        // with R, G, B, A in memory order, so the decoded one can be freed at once.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(decoded);
        ASSERT_NE(rgba, nullptr);
        std::vector<std::uint8_t> expected;
        // The pitch may be larger than 4 * w, so the rows are copied one at a time and any padding
        // is left out.
        for (int y = 0; y < rgba->h; ++y) {
            const auto* row =
                static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
            expected.insert(expected.end(), row, row + 4 * rgba->w);
        }
        SDL_FreeSurface(rgba);
        const auto bitmap = Bitmap::LoadFile(file);
        ASSERT_TRUE(bitmap);
        EXPECT_EQ(bitmap->ToRgbaTopDown(), expected);

        // Half the file still begins as a PNG but has lost its closing chunk.
        std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
        LogCapture log;
        EXPECT_EQ(Bitmap::LoadFile(file), nullptr);
        EXPECT_TRUE(log.Contains("cannot load image " + file.string()));
    }
}

TEST_F(PhotoReaderTest, DamagedOrOversizedFilesAreRefusedAndLogged) {
    const auto good = data.path() / "good.jpg";
    ASSERT_TRUE(WriteJpeg(good, false, false));
    const auto cut = data.path() / "cut.png";
    ASSERT_TRUE(WritePng(cut, PNG_FORMAT_RGB));
    std::filesystem::resize_file(cut, std::filesystem::file_size(cut) / 2);
    LogCapture log;
    EXPECT_FALSE(ReadAll(cut, {})) << "a PNG cut short fails while it is read";
    EXPECT_TRUE(log.Contains("cannot load image " + cut.string()));
    // One side over the limit is enough: 37 is above 30, while 23 is not.
    EXPECT_EQ(PhotoReader::Open(good, {.maxSide = 30}), nullptr);
    EXPECT_TRUE(log.Contains("37 x 23 is larger than the 30 x 30 allowed here"));
    // The name ends in .jpg, so the refusal has to come from the content.
    const auto text = data.path() / "text.jpg";
    std::FILE* out = std::fopen(text.c_str(), "wb");
    std::fputs("not a picture", out);
    std::fclose(out);
    EXPECT_EQ(PhotoReader::Open(text, {}), nullptr);
    EXPECT_EQ(PhotoReader::Open(data.path(), {}), nullptr) << "a folder";
    EXPECT_TRUE(log.Contains("a folder, not a picture file"));
}

}  // namespace
