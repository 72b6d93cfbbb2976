/*
 * Checks that a picture's size is read from its header and that pictures over a limit are refused
 * before they are decoded. The helpers build PNG and JPEG headers by hand, so a file of a few
 * bytes can claim any size. The first test gives such bytes straight to ImageHeader::Read. The
 * later ones write files and load them through Bitmap::LoadFile, looking for the reason in the log
 * or for the scaled pixels in the result.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/image/Bitmap.h"
#include "engine/image/ImageHeader.h"
#include "support/ScopedDataDir.h"

using namespace engine;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends the low count bytes of v, highest first: 640 in two bytes is 0x02, 0x80. Bits above
// those are dropped.
void PutBigEndian(Bytes& out, std::uint32_t v, int count) {
    for (int i = count - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// The checksum that PNG puts after each chunk, worked out bit by bit from the low end, starting
// from all ones and inverted at the end.
std::uint32_t Crc32(const std::uint8_t* p, size_t n) {
    std::uint32_t c = 0xFFFFFFFF;
    for (size_t i = 0; i < n; ++i) {
        c ^= p[i];
        // 0 - (c & 1) is all ones when the low bit is set and zero otherwise, so the polynomial is
        // applied only for a set bit.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320 & (0 - (c & 1)));
    }
    return ~c;
}

// The signature and a well-formed IHDR chunk (RGBA, 8 bits): all a decoder needs to allocate.
Bytes PngHeader(std::uint32_t width, std::uint32_t height) {
    Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PutBigEndian(b, 13, 4);
    // The checksum covers the type and the data but not the length before them. An offset is kept,
    // not a pointer, because the inserts may move the buffer.
    const size_t type = b.size();
    b.insert(b.end(), {'I', 'H', 'D', 'R'});
    PutBigEndian(b, width, 4);
    PutBigEndian(b, height, 4);
    // Depth 8, colour type 6 (RGBA), then compression, filter and interlace. With two sizes of 4
    // bytes, these 5 make up the length 13.
    b.insert(b.end(), {8, 6, 0, 0, 0});
    PutBigEndian(b, Crc32(b.data() + type, b.size() - type), 4);
    return b;
}

// SOI, a JFIF segment, then a baseline frame header with the size.
Bytes JpegHeader(std::uint16_t width, std::uint16_t height) {
    // The segment length 16 counts its own two bytes and the 14 after them.
    Bytes b = {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0};
    b.insert(b.end(), {0xFF, 0xFF, 0xC0, 0, 17, 8});  // a fill byte before the marker
    // JPEG stores the height before the width, the other way round from PNG.
    PutBigEndian(b, height, 2);
    PutBigEndian(b, width, 2);
    b.insert(b.end(), {3, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1, 0xFF, 0xDA});
    return b;
}

Bytes Cut(Bytes b, size_t size) {
    b.resize(size);
    return b;
}

TEST(PictureSizeTest, HeadersGiveTheSizeOrTheReason) {
    struct Case {
        const char* name;
        Bytes bytes;
        int width, height;   // 0: refused
        const char* reason;  // part of the reason when refused
    };
    // The cuts fall inside the headers. 20 bytes of PNG are 8 of signature, 4 of length, 4 of type
    // and the width, so the height is missing. 22 bytes of JPEG end after two 0xFF bytes, just
    // before the frame marker. A segment length of 1 is impossible, as the length counts its own
    // two bytes.
    const Case cases[] = {
        {"png", PngHeader(30000, 30000), 30000, 30000, ""},
        {"jpeg", JpegHeader(640, 480), 640, 480, ""},
        {"jpeg at its largest", JpegHeader(65535, 65535), 65535, 65535, ""},
        {"png of no width", PngHeader(0, 5), 0, 0, "PNG with the size 0 x 5"},
        {"png wider than an int", PngHeader(0x80000000u, 5), 0, 0, "PNG with the size 2147483648 x 5"},
        {"png cut in its header", Cut(PngHeader(5, 5), 20), 0, 0, "PNG cut short"},
        {"jpeg of no height", JpegHeader(5, 0), 0, 0, "JPEG with the size 5 x 0"},
        {"jpeg cut before its size", Cut(JpegHeader(5, 5), 22), 0, 0,
         "JPEG without a frame header in its first 22 bytes"},
        {"jpeg with image data first", Bytes{0xFF, 0xD8, 0xFF, 0xDA, 0, 2}, 0, 0, "JPEG without a frame header before"},
        {"jpeg with a broken segment", Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0, 1}, 0, 0, "JPEG segment with the length 1"},
        {"text", Bytes{'<', 'x', 'm', 'l', '>'}, 0, 0, "not a PNG or JPEG picture"},
        {"nothing", Bytes{}, 0, 0, "not a PNG or JPEG picture"},
    };
    for (const Case& c : cases) {
        std::string reason;
        const auto header = ImageHeader::Read(c.bytes, reason);
        EXPECT_EQ(header.has_value(), c.width > 0) << c.name << ": " << reason;
        if (header) {
            EXPECT_EQ(header->width, c.width) << c.name;
            EXPECT_EQ(header->height, c.height) << c.name;
        } else {
            EXPECT_NE(reason.find(c.reason), std::string::npos) << c.name << ": " << reason;
        }
    }
}

class PictureLimitTest : public ::testing::Test {
protected:
    test::ScopedDataDir data;

    std::filesystem::path Write(const char* name, const Bytes& bytes) const {
        const auto file = data.path() / name;
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before the caller loads it.
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes));
        return file;
    }
};

// Refused from the header alone: a decoder given these would allocate tens of gigabytes.
TEST_F(PictureLimitTest, PicturesLargerThanTheGameCanUseAreRefusedBeforeDecoding) {
    struct Case {
        const char* name;
        Bytes bytes;
        ImageLimits limits;
        const char* logged;
    };
    // The limit holds for each side and is itself allowed: 8193 is refused by one pixel although
    // the other side is 16. The 8 x 8 file passes the size check and fails later, having no image
    // data.
    const Case cases[] = {
        {"huge.png", PngHeader(30000, 30000), {}, "30000 x 30000 is larger than the 8192 x 8192 allowed here"},
        {"tall.png", PngHeader(16, 8193), {}, "16 x 8193 is larger than the 8192 x 8192 allowed here"},
        {"huge.jpg", JpegHeader(30000, 30000), {}, "30000 x 30000 is larger than the 8192 x 8192 allowed here"},
        {"board.png", PngHeader(257, 10), {.maxSide = 256}, "257 x 10 is larger than the 256 x 256 allowed here"},
        {"header only.png", PngHeader(8, 8), {}, "cannot load image"},
        {"noise.bmp", Bytes{'B', 'M', 1, 2, 3}, {}, "not a PNG or JPEG picture"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(Bitmap::LoadFile(Write(c.name, c.bytes), c.limits), nullptr) << c.name;
        EXPECT_TRUE(log.Contains(c.logged)) << c.name << ": " << (log.Lines().empty() ? "" : log.Lines().back());
    }
    LogCapture log;
    EXPECT_EQ(Bitmap::LoadFile(data.path() / "absent.png"), nullptr);
    EXPECT_TRUE(log.Contains("cannot read the file"));
}

TEST_F(PictureLimitTest, PicturesWithinTheLimitLoadAndLargeOnesMayBeFittedAsTheyAreRead) {
    Bitmap picture(100, 50);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x) picture.SetPixel(x, y, x < 50 ? Color::Black() : Color::White());
    const auto file = data.path() / "photo.png";
    ASSERT_TRUE(picture.SavePng(file));

    const auto whole = Bitmap::LoadFile(file, {.maxSide = 100});
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->width(), 100);
    const auto fitted = Bitmap::LoadFile(file, {.fitSide = 10});
    ASSERT_TRUE(fitted);
    EXPECT_EQ(fitted->width(), 10);
    EXPECT_EQ(fitted->height(), 5);
    // Each fitted pixel stands for 10 x 10 of the picture. Column 4 covers 40 to 49, all black,
    // and column 5 covers 50 to 59, all white, so the edge stays sharp.
    EXPECT_EQ(fitted->GetPixel(4, 2), Color::Black());
    EXPECT_EQ(fitted->GetPixel(5, 2), Color::White());
    // maxSide refuses a picture where fitSide shrinks it; 100 was accepted above, and 99 is one
    // too few.
    EXPECT_EQ(Bitmap::LoadFile(file, {.maxSide = 99}), nullptr);
}

}  // namespace
