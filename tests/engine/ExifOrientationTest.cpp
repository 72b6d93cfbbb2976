#include "engine/image/ExifOrientation.h"

#include <vector>

#include "support/ExifJpeg.h"

namespace {

using engine::ExifOrientation;

TEST(ExifOrientationTest, TheTagIsReadInBothByteOrdersAndAnythingDamagedReadsAsStored) {
    for (bool bigEndian : {true, false})
        for (int tag = 1; tag <= 8; ++tag) {
            const auto app1 = test::ExifApp1(tag, bigEndian);
            EXPECT_EQ(ExifOrientation::FromApp1(app1.data(), app1.size()).tag(), tag) << tag << " " << bigEndian;
        }
    const auto good = test::ExifApp1(6);
    std::vector<std::uint8_t> notExif = good, offsetOut = good, outOfRange = test::ExifApp1(9);
    notExif[0] = 'X';
    offsetOut[6 + 7] = 0xF0;  // the first directory far past the end
    // Every cut of the block, down to nothing, is read safely (ASan checks the reads); the tag
    // counts once its value is in: "Exif\0\0", the TIFF header, the entry count and the entry
    // up to its value.
    constexpr size_t kValueEnd = 6 + 8 + 2 + 8 + 2;
    for (size_t size = 0; size < good.size(); ++size) {
        const std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_EQ(ExifOrientation::FromApp1(cut.data(), cut.size()).tag(), size >= kValueEnd ? 6 : 1)
            << "cut to " << size;
    }
    for (const auto* bytes : {&notExif, &offsetOut, &outOfRange})
        EXPECT_EQ(ExifOrientation::FromApp1(bytes->data(), bytes->size()).tag(), 1);
}

// A 3 x 2 picture's top-left pixel, as each orientation shows it upright.
TEST(ExifOrientationTest, EachTagTurnsTheStoredCornerWhereTheAlbumShowsIt) {
    const struct {
        int tag;
        std::pair<int, int> topLeft, topRight;  // where the stored (0, 0) and (2, 0) show
    } cases[] = {
        {1, {0, 0}, {2, 0}}, {2, {2, 0}, {0, 0}}, {3, {2, 1}, {0, 1}}, {4, {0, 1}, {2, 1}},
        {5, {0, 0}, {0, 2}}, {6, {1, 0}, {1, 2}}, {7, {1, 2}, {1, 0}}, {8, {0, 2}, {0, 0}},
    };
    for (const auto& c : cases) {
        const ExifOrientation o(c.tag);
        EXPECT_EQ(o.Upright(0, 0, 3, 2), c.topLeft) << c.tag;
        EXPECT_EQ(o.Upright(2, 0, 3, 2), c.topRight) << c.tag;
        EXPECT_EQ(o.Transposes(), c.tag >= 5);
    }
}

}  // namespace
