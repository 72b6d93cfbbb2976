#include "game/picture/TimeLapseGif.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/picture/ShareImage.h"
#include "game/picture/TextureItem.h"
#include "game/picture/TimeLapse.h"
#include "support/DecodedGif.h"
#include "support/ScopedDataDir.h"

namespace {

using engine::Color;

// The share image's RGB bytes, top row first, as a GIF frame holds them.
std::vector<std::uint8_t> Rgb(const engine::Bitmap& image) {
    const std::vector<std::uint8_t> rgba = image.ToRgbaTopDown();
    std::vector<std::uint8_t> rgb;
    for (size_t i = 0; i < rgba.size(); i += 4) rgb.insert(rgb.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
    return rgb;
}

// A picture of `colours` stripes of cells, with a white hole in the middle, recorded colour
// by colour: each colour's cells all over the picture, as a player paints.
struct Painted {
    engine::Bitmap picture;
    std::vector<std::string> record;
};

Painted Stripes(int width, int height, int colours) {
    Painted p{engine::Bitmap(width, height), {}};
    std::vector<std::vector<std::string>> byColour(colours);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool hole = width >= 8 && std::abs(x - width / 2) < 2 && std::abs(y - height / 2) < 2;
            const int k = (x + 2 * y) % colours;
            const auto c = static_cast<std::uint8_t>(40 + 200 * k / colours);
            p.picture.SetPixel(x, y,
                               hole ? Color::White() : Color::FromBytes(c, static_cast<std::uint8_t>(255 - c), 90));
            if (!hole) byColour[k].push_back(TextureItem::ProgressKey(x, y));
        }
    for (const auto& keys : byColour) p.record.insert(p.record.end(), keys.begin(), keys.end());
    return p;
}

// The board after the first `cells` keys of the record, made from the picture alone: no
// cell (transparent or pure white) is white, an unpainted cell grey by the luminance
// weights, a painted one in its colour.
std::vector<Color> BoardAfter(const engine::Bitmap& picture, const std::vector<std::string>& record, size_t cells) {
    std::vector<Color> pixels = picture.Pixels();
    for (Color& c : pixels) {
        if (c.a == 0 || (c.r == 1 && c.g == 1 && c.b == 1 && c.a == 1)) {
            c = Color::White();
            continue;
        }
        const float g = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
        c = {g, g, g, 1};
    }
    for (size_t i = 0; i < cells && i < record.size(); ++i) {
        const size_t comma = record[i].find(',');
        const int row = std::stoi(record[i].substr(0, comma));
        const int column = std::stoi(record[i].substr(comma + 1));
        pixels[static_cast<size_t>(column + row * picture.width())] = picture.GetPixel(column, row);
    }
    return pixels;
}

// The board when the picture is finished: every cell in colour, the background white.
std::vector<Color> Finished(const Painted& p) { return BoardAfter(p.picture, p.record, p.record.size()); }

class TimeLapseGifTest : public ::testing::Test {
protected:
    test::DecodedGif Decode(const TimeLapse& lapse) {
        const auto bytes = TimeLapseGif::Encode(lapse, banner_.get());
        EXPECT_TRUE(bytes);
        if (!bytes) return {};
        EXPECT_LE(bytes->size(), TimeLapseGif::kMaxBytes);
        std::string error;
        const auto gif = test::DecodedGif::Read(*bytes, &error);
        EXPECT_TRUE(gif) << error;
        return gif ? *gif : test::DecodedGif{};
    }
    std::vector<std::uint8_t> ShareOf(const std::vector<Color>& pixels, const TimeLapse& lapse) const {
        return Rgb(ShareImage::Make(pixels, lapse.width(), lapse.height(), banner_.get()));
    }

    test::ScopedDataDir data_;
    std::shared_ptr<engine::Bitmap> banner_ = ShareImage::LoadBanner();
};

// 24 does not divide 512: cells are 21 or 22 pixels wide, exactly as the share image has them.
TEST_F(TimeLapseGifTest, FramesAreTheShareImagesOfTheTimeLapseAndTheLastTheFinishedOne) {
    ASSERT_NE(banner_, nullptr);
    const Painted p = Stripes(24, 24, 7);
    const TimeLapse lapse(p.picture, p.record);
    const test::DecodedGif gif = Decode(lapse);
    ASSERT_EQ(gif.width, ShareImage::kSide);
    ASSERT_EQ(gif.height, ShareImage::kHeight);
    ASSERT_EQ(static_cast<int>(gif.frames.size()), TimeLapseGif::kMaxFrames);
    EXPECT_TRUE(gif.loopsForever);
    EXPECT_LE(gif.tableSize, 256);
    for (const int disposal : gif.disposals) EXPECT_EQ(disposal, DISPOSE_DO_NOT);
    // Each frame is drawn over the ones before: the first few, one in the middle and the
    // last ones show whether what they leave is right. 567 cells in 59 even steps.
    ASSERT_EQ(p.record.size(), 567u);
    const struct {
        int frame;
        size_t cells;
    } frames[] = {{0, 0}, {1, 9}, {2, 19}, {3, 28}, {30, 288}, {58, 557}, {59, 567}};
    for (const auto& f : frames)
        ASSERT_EQ(gif.frames[f.frame], ShareOf(BoardAfter(p.picture, p.record, f.cells), lapse))
            << "frame " << f.frame << " with " << f.cells << " cells";
    EXPECT_EQ(gif.frames.back(), ShareOf(Finished(p), lapse));
}

TEST_F(TimeLapseGifTest, FramesAndTimingFollowTheRecord) {
    struct Case {
        const char* name;
        Painted painted;
        int frames;
    };
    const Case cases[] = {
        {"three cells", Stripes(3, 1, 3), 4},
        {"a finished 64 x 64 picture", Stripes(64, 64, 20), 60},
        {"nothing recorded", {Stripes(8, 8, 3).picture, {}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TimeLapse lapse(c.painted.picture, c.painted.record);
        EXPECT_EQ(TimeLapseGif::FrameCount(lapse), c.frames);
        const test::DecodedGif gif = Decode(lapse);
        ASSERT_EQ(static_cast<int>(gif.frames.size()), c.frames);
        EXPECT_EQ(gif.width, 512);
        EXPECT_EQ(gif.height, 768);
        EXPECT_TRUE(gif.loopsForever);
        EXPECT_EQ(gif.frames.back(), ShareOf(Finished(c.painted), lapse));
        if (c.frames == 1) continue;
        // The painting takes its four seconds in even steps; the finished picture then stays.
        const int painting = std::accumulate(gif.delays.begin(), gif.delays.end() - 1, 0);
        EXPECT_EQ(painting, TimeLapseGif::kPaintCentiseconds);
        EXPECT_EQ(gif.delays.back(), TimeLapseGif::kHoldCentiseconds);
        const auto [shortest, longest] = std::minmax_element(gif.delays.begin(), gif.delays.end() - 1);
        EXPECT_LE(*longest - *shortest, 1);
    }
}

TEST_F(TimeLapseGifTest, AnEmptyRecordGivesTheGreyPictureStill) {
    const Painted p = Stripes(8, 8, 3);
    const TimeLapse lapse(p.picture, {});
    const test::DecodedGif gif = Decode(lapse);
    ASSERT_EQ(gif.frames.size(), 1u);
    EXPECT_EQ(gif.frames[0], ShareOf(BoardAfter(p.picture, {}, 0), lapse));
}

// A photo made into a picture may have more colours than a GIF holds: each then shows as a
// near one, and the file is still made.
TEST_F(TimeLapseGifTest, MoreColoursThanAGifHoldsStillGiveTheAnimation) {
    engine::Bitmap photo(64, 64);
    std::vector<std::string> record;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            photo.SetPixel(x, y,
                           Color::FromBytes(static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 4),
                                            static_cast<std::uint8_t>(engine::Random::Range(0, 7) * 32)));
            record.push_back(TextureItem::ProgressKey(x, y));
        }
    engine::LogCapture log;
    const TimeLapse lapse(photo, record);
    const test::DecodedGif gif = Decode(lapse);
    ASSERT_EQ(gif.frames.size(), 60u);
    EXPECT_TRUE(log.Contains("colours in 255"));
    const auto expected = ShareOf(Finished({photo, record}), lapse);
    int worst = 0;
    for (size_t i = 0; i < expected.size(); ++i) worst = std::max(worst, std::abs(expected[i] - gif.frames.back()[i]));
    EXPECT_LT(worst, 64) << "each colour shows as a near one";
}

TEST_F(TimeLapseGifTest, ATooLargeAnimationHasFewerFramesOrNone) {
    const Painted p = Stripes(64, 64, 20);
    const TimeLapse lapse(p.picture, p.record);
    const auto full = TimeLapseGif::Encode(lapse, banner_.get());
    ASSERT_TRUE(full);
    const auto smaller = TimeLapseGif::Encode(lapse, banner_.get(), full->size() - 1);
    ASSERT_TRUE(smaller);
    EXPECT_LT(smaller->size(), full->size());
    const auto gif = test::DecodedGif::Read(*smaller);
    ASSERT_TRUE(gif);
    EXPECT_LT(gif->frames.size(), 60u);
    EXPECT_GE(gif->frames.size(), 2u);
    EXPECT_EQ(gif->frames.back(), ShareOf(Finished(p), lapse));

    engine::LogCapture log;
    EXPECT_FALSE(TimeLapseGif::Encode(lapse, banner_.get(), 1000));
    EXPECT_TRUE(log.Contains("does not fit in 1000 bytes"));
}

TEST_F(TimeLapseGifTest, WrittenToTheDataFolderItReadsBack) {
    const Painted p = Stripes(16, 16, 4);
    const TimeLapse lapse(p.picture, p.record);
    const auto file = data_.path() / TimeLapseGif::kFileName;
    ASSERT_TRUE(TimeLapseGif::Write(lapse, banner_.get(), file));
    const auto gif = test::DecodedGif::Read(file);
    ASSERT_TRUE(gif);
    EXPECT_EQ(gif->frames.size(), 60u);
    EXPECT_EQ(gif->frames.back(), ShareOf(Finished(p), lapse));
}

}  // namespace
