/*
 * Checks how a camera frame becomes the 64 x 64 picture. The first tests take the colour step and
 * the slider's choice of step alone; the later ones send frames through DrawImage, the last of
 * them from a photo file by way of FileCameraFeed. The frames use colours whose reduced level is
 * known beforehand, so a wrong value points to a wrong position and not to the reduction.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "engine/device/CameraFeed.h"
#include "engine/image/Bitmap.h"
#include "game/maker/PhotoConversion.h"
#include "support/ScopedDataDir.h"

namespace {

using engine::Color;
using engine::RgbImage;

// Sends a grey through ColorReduce and reads its red back as a byte, so callers can compare whole
// levels from 0 to 255 instead of fractions.
std::uint8_t Reduced(int channel, int step) {
    return Color::ToByte(PhotoConversion::ColorReduce(Color::FromBytes(channel, channel, channel), step).r);
}

TEST(ConversionTest, Step112CutsEachChannelToThreeLevels) {
    // A channel falls to the multiple of the step at or below it: 223 holds one whole 112 and
    // becomes 112, while 224 holds two and stays 224.
    const struct { int from, to, becomes; } bands[] = {{0, 111, 0}, {112, 223, 112}, {224, 255, 224}};
    for (const auto& band : bands)
        for (int c = band.from; c <= band.to; ++c) EXPECT_EQ(Reduced(c, 112), band.becomes) << "channel " << c;
    // In the colour's own terms: 255 becomes 2 x 112 / 255.
    const Color top = PhotoConversion::ColorReduce(Color::FromBytes(255, 100, 0, 17), 112);
    // 224 / 255 is about 0.878. Green 100 lies below the first step of 112, so it falls to exactly
    // 0.
    EXPECT_NEAR(top.r, 0.878f, 0.001f);
    EXPECT_EQ(top.g, 0);
    EXPECT_EQ(top.a, 1) << "alpha always becomes 1";
}

TEST(ConversionTest, EveryStepLeavesTheLevelsItPromises) {
    for (const int step : {176, 160, 144, 128, 112, 96, 80, 64, 48, 32}) {
        std::set<int> levels;
        for (int c = 0; c < 256; ++c) levels.insert(Reduced(c, step));
        // One level for 0 and one for each whole step that fits into 255. Step 96 fits twice,
        // which gives the three levels 0, 96 and 192.
        EXPECT_EQ(static_cast<int>(levels.size()), 255 / step + 1) << "step " << step;
        for (const int level : levels) EXPECT_EQ(level % step, 0) << "step " << step;
    }
    std::set<int> eight;
    for (int c = 0; c < 256; ++c) eight.insert(Reduced(c, 32));
    EXPECT_EQ(eight, (std::set<int>{0, 32, 64, 96, 128, 160, 192, 224}));
}

TEST(ConversionTest, TheSliderValueIsCutToAWholeNumberBeforeItPicksTheStep) {
    // From 1 to 10 the step is 192 - 16 x the whole number, so 5.9 is cut to 5 and gives 112. 0
    // shares 176 with 1. The cut goes towards zero, so -0.5 counts as 0 and is accepted while -1
    // is not, and 10.5 still counts as 10. NaN gives no step.
    const struct {
        float value;
        std::optional<int> step;
    } cases[] = {{0, 176},
                 {1, 176},
                 {2, 160},
                 {4, 128},
                 {5, 112},
                 {5.9f, 112},
                 {6, 96},
                 {9, 48},
                 {10, 32},
                 {10.5f, 32},
                 {-0.5f, 176},
                 {-1, std::nullopt},
                 {11, std::nullopt},
                 {std::numeric_limits<float>::quiet_NaN(), std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(PhotoConversion::StepFor(c.value), c.step) << "value " << c.value;
}

// Column c carries red 32 * (c % 8), a level that survives step 32 unchanged.
RgbImage Columns(int width, int height) {
    RgbImage frame(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) frame.Pixel(x, y)[0] = static_cast<std::uint8_t>(32 * (x % 8));
    return frame;
}

TEST(ConversionTest, TheFrameIsSampledAtSinglePrecisionRatios) {
    // The widths cover skipped columns (100 and 1280), one to one (64) and repeated columns (37).
    // At width 100 the ratio is 1.5625, so column 5 reads frame column 7, the whole part of
    // 7.8125, whose red is 224.
    for (const int width : {100, 1280, 64, 37}) {
        const RgbImage picture = PhotoConversion::DrawImage(Columns(width, 48), 32, 1);
        ASSERT_EQ(picture.width(), 64);
        ASSERT_EQ(picture.height(), 64);
        const float ratio = static_cast<float>(width) / 64;
        // The second camera mirrors across the diagonal: frame column x lands in row x.
        for (int x = 0; x < 64; ++x) {
            const int source = static_cast<int>(static_cast<float>(x) * ratio);
            // One picture column is enough, because all rows of the frame are alike. Step 32
            // leaves these reds unchanged.
            EXPECT_EQ(picture.Pixel(5, x)[0], 32 * (source % 8)) << "width " << width << ", column " << x;
        }
    }
}

TEST(ConversionTest, TheFramesBottomLeftPixelEndsWhereEachCameraPutsIt) {
    // At 64 x 64 the ratio is 1, so the single white pixel is sampled exactly once and cannot be
    // skipped or doubled.
    RgbImage frame(64, 64);
    std::fill(frame.Pixel(0, 0), frame.Pixel(0, 0) + 3, 255);
    // Row 0 is the bottom. Camera 0 turns the frame, which takes the corner to the top left;
    // camera 1 mirrors across the diagonal, which leaves it where it was.
    const struct { int camera, x, y; } cases[] = {{0, 0, 63}, {1, 0, 0}};
    for (const auto& c : cases) {
        const RgbImage picture = PhotoConversion::DrawImage(frame, 112, c.camera);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                EXPECT_EQ(picture.Pixel(x, y)[0], x == c.x && y == c.y ? 224 : 0)
                    << "camera " << c.camera << " at " << x << "," << y;
    }
}

// A desktop photo goes through the feed as a phone's sensor would see it, so the game's turn
// brings it back upright, and the front camera shows it as a mirror does.
TEST(ConversionTest, APhotosTopLeftCornerEndsTopLeftAndTheFrontCameraMirrorsIt) {
    test::ScopedDataDir data;
    engine::Bitmap photo(96, 72);
    for (int y = 0; y < 72; ++y)
        for (int x = 0; x < 96; ++x)
            photo.SetPixel(x, y, x < 12 && y >= 60 ? Color::FromBytes(255, 0, 0) : Color::White());
    const auto file = data.path() / "photo.png";
    ASSERT_TRUE(photo.SavePng(file));
    const struct {
        engine::CameraMount mount;
        int camera;
        int cornerX;  // where the photo's top-left corner must show, in the picture's top row
    } cases[] = {{engine::CameraMount::Back, 0, 0}, {engine::CameraMount::Front, 1, 63}};
    for (const auto& c : cases) {
        engine::FileCameraFeed feed(file, c.mount);
        ASSERT_TRUE(feed.Start());
        const RgbImage picture = PhotoConversion::DrawImage(*feed.Frame(), 112, c.camera);
        // At step 112 red becomes (224, 0, 0) and white (224, 224, 224). Their red channels are
        // equal, so the checks read green. 63 - cornerX is the other end of the same row.
        EXPECT_EQ(picture.Pixel(c.cornerX, 63)[1], 0) << "camera " << c.camera << ": red in the top corner";
        EXPECT_EQ(picture.Pixel(63 - c.cornerX, 63)[1], 224) << "camera " << c.camera << ": white opposite";
        EXPECT_EQ(picture.Pixel(c.cornerX, 0)[1], 224) << "camera " << c.camera << ": white below";
    }
}

}  // namespace
