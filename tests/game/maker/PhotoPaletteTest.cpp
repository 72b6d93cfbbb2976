/*
 * Tests the reduction of a photo to a few colours. The first cases paint a small image, let
 * PaletteQuantizer turn it into an IndexedPicture of palette and cells, and have
 * PictureCleaner::Clean change that picture in place; BrokenRule then names the first rule the
 * result breaks. The later cases go through PhotoPalette, which does the whole reduction on an
 * RgbImage from a conversion step, and also check how the player's chosen mode is stored.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "engine/image/Bitmap.h"
#include "engine/image/RgbImage.h"
#include "engine/storage/Prefs.h"
#include "game/maker/PaletteQuantizer.h"
#include "game/maker/PhotoPalette.h"
#include "game/maker/PictureCleaner.h"
#include "support/ScopedDataDir.h"

namespace {

using engine::RgbImage;
using Rgb = IndexedPicture::Rgb;

// Calls colourAt once for each pixel, row by row and left to right. Noise depends on that order,
// since its function carries a running state from one call to the next.
RgbImage Painted(int width, int height, const std::function<Rgb(int x, int y)>& colourAt) {
    RgbImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Rgb c = colourAt(x, y);
            std::copy(c.begin(), c.end(), image.Pixel(x, y));
        }
    return image;
}

// Left half red, right half blue.
RgbImage TwoColours() {
    return Painted(16, 16, [](int x, int) { return x < 8 ? Rgb{200, 30, 40} : Rgb{20, 60, 210}; });
}

// Dark to light across 64 columns, the same in every row: a new colour every column.
RgbImage Gradient() {
    return Painted(64, 8, [](int x, int) {
        const auto v = static_cast<std::uint8_t>(x * 4);
        // Green runs 8 ahead of red and is capped: column 63 has v = 252, and 260 would wrap round
        // to 4 in a byte.
        return Rgb{v, static_cast<std::uint8_t>(std::min(255, v + 8)), static_cast<std::uint8_t>(255 - v)};
    });
}

// Busy colours everywhere, the worst a camera can hand over: every pixel its own.
RgbImage Noise(int side) {
    // The fixed seed makes the same noise on every run, so a failure can be repeated.
    std::uint32_t state = 12345;
    auto next = [&] {
        state = state * 1664525u + 1013904223u;
        // The top byte is used because the low bits of such a generator repeat after short cycles.
        return static_cast<std::uint8_t>(state >> 24);
    };
    // Braces evaluate the three calls from left to right, so red, green and blue take their bytes
    // in a fixed order.
    return Painted(side, side, [&](int, int) { return Rgb{next(), next(), next()}; });
}

RgbImage Photo() {
    const auto photo = engine::Bitmap::LoadFile(std::string(TESTS_DIR) + "/game/maker/fixtures/photo.png");
    EXPECT_TRUE(photo);
    return photo ? RgbImage::FromBitmap(*photo) : RgbImage();
}

std::set<Rgb> ColoursOf(const RgbImage& image) {
    std::set<Rgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const std::uint8_t* p = image.Pixel(x, y);
            colours.insert({p[0], p[1], p[2]});
        }
    return colours;
}

int UsedColours(const IndexedPicture& picture) {
    int used = 0;
    // Counts the colours that have cells, which can be fewer than the palette has entries.
    for (const int cells : PictureCleaner::CellsOfEachColour(picture)) used += cells > 0;
    return used;
}

// What the rules promise of a cleaned picture; empty when it keeps them.
std::string BrokenRule(const IndexedPicture& picture) {
    const auto counts = PictureCleaner::CellsOfEachColour(picture);
    // A palette entry with no cells passes; only a colour in use has to reach kMinCells.
    for (size_t c = 0; c < counts.size(); ++c)
        if (counts[c] > 0 && counts[c] < PictureCleaner::kMinCells)
            return "colour " + std::to_string(c) + " on only " + std::to_string(counts[c]) + " cells";
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (PictureCleaner::StandsAlone(picture, x, y))
                return "the cell at " + std::to_string(x) + "," + std::to_string(y) + " stands alone";
    return "";
}

TEST(PhotoPaletteTest, TheQuantizerKeepsWhatAnImageHasAndGivesAGradientTheAskedCount) {
    const struct {
        const char* name;
        RgbImage image;
        int asked;
        int colours;  // what the picture ends with, before and after cleaning
    } cases[] = {
        {"two flat colours, four asked", TwoColours(), 4, 2},
        {"two flat colours, 24 asked", TwoColours(), 24, 2},
        {"one flat colour",
         Painted(8, 8,
                 [](int, int) {
                     return Rgb{90, 140, 60};
                 }),
         12, 1},
        {"a gradient, 4 asked", Gradient(), 4, 4},
        {"a gradient, 13 asked", Gradient(), 13, 13},
        {"a gradient, 24 asked", Gradient(), 24, 24},
    };
    for (const auto& c : cases) {
        // The gradient's 64 different columns exceed every count asked for here, so the quantizer
        // can fill the whole count; the flat images run out of colours first.
        IndexedPicture picture = PaletteQuantizer::Quantize(c.image, c.asked);
        EXPECT_EQ(UsedColours(picture), c.colours) << c.name;
        EXPECT_EQ(picture.palette.size(), static_cast<size_t>(c.colours)) << c.name << ": no unused entries";
        PictureCleaner::Clean(picture);
        EXPECT_EQ(UsedColours(picture), c.colours) << c.name << ", cleaned";
        EXPECT_EQ(BrokenRule(picture), "") << c.name;
    }
    // Flat colours come back exactly, each where it was.
    const RgbImage two = TwoColours();
    // Eight are allowed and two exist, so nothing has to be merged or averaged and the bytes must
    // match.
    const IndexedPicture picture = PaletteQuantizer::Quantize(two, 8);
    RgbImage back(two.width(), two.height());
    ASSERT_TRUE(picture.CopyTo(back));
    EXPECT_EQ(back.bytes(), two.bytes());
}

TEST(PhotoPaletteTest, AGradientsColoursRunInOrderAcrossIt) {
    // Bands, not a scatter: each column holds one colour and the colour changes only forwards.
    IndexedPicture picture = PaletteQuantizer::Quantize(Gradient(), 8);
    PictureCleaner::Clean(picture);
    std::set<int> seen;
    int last = -1;
    for (int x = 0; x < picture.width; ++x) {
        const int colour = picture.At(x, 0);
        for (int y = 1; y < picture.height; ++y) EXPECT_EQ(picture.At(x, y), colour) << "column " << x;
        if (colour != last) {
            // Inserting fails for a colour that was seen before: bands 0, 0, 1, 1, 0 would fail at
            // the fifth column.
            EXPECT_TRUE(seen.insert(colour).second) << "colour " << colour << " comes back at column " << x;
            last = colour;
        }
    }
}

TEST(PhotoPaletteTest, ACleanedPictureHasNoRareColourAndNoLoneCell) {
    const struct {
        const char* name;
        RgbImage image;
        int asked;
    } cases[] = {
        {"noise, 4 colours", Noise(32), 4},
        {"noise, 24 colours", Noise(64), 24},
        {"the photo, 6 colours", Photo(), 6},
        {"the photo, 24 colours", Photo(), 24},
        {"a one-pixel stripe",
         Painted(9, 9,
                 [](int x, int) {
                     return x == 4 ? Rgb{0, 0, 0} : Rgb{250, 250, 250};
                 }),
         2},
    };
    for (const auto& c : cases) {
        IndexedPicture picture = PaletteQuantizer::Quantize(c.image, c.asked);
        EXPECT_LE(UsedColours(picture), c.asked) << c.name;
        PictureCleaner::Clean(picture);
        EXPECT_EQ(BrokenRule(picture), "") << c.name;
        // An empty picture would pass BrokenRule, so this makes sure that cells are left.
        EXPECT_GE(UsedColours(picture), 1) << c.name;
    }
}

TEST(PhotoPaletteTest, CleaningGivesALoneCellItsNeighboursColourAndARareColourTheClosestAround) {
    // A 10 x 10 field, red on the left and blue on the right, with a mark put into it.
    const Rgb red{200, 40, 40}, blue{40, 40, 200}, darkRed{150, 20, 30}, green{40, 200, 40};
    auto field = [&](Rgb mark, std::set<std::pair<int, int>> at) {
        return Painted(10, 10, [=](int x, int y) { return at.count({x, y}) ? mark : x < 5 ? red : blue; });
    };
    const struct {
        const char* name;
        RgbImage image;
        int x, y;
        Rgb becomes;
    } cases[] = {
        {"a lone green cell in the red", field(green, {{2, 2}}), 2, 2, red},
        {"a lone blue cell in the red", field(blue, {{1, 7}}), 1, 7, red},
        // Three dark red cells across the border between the halves: none of them is alone,
        // but they are too few; dark red is closer to red than to blue.
        {"three dark red cells on the border", field(darkRed, {{4, 4}, {5, 4}, {5, 5}}), 5, 5, red},
    };
    for (const auto& c : cases) {
        // Eight colours are allowed and three at most occur, so the mark goes into Clean with its
        // own colour intact and it is the cleaning that changes it.
        IndexedPicture picture = PaletteQuantizer::Quantize(c.image, 8);
        PictureCleaner::Clean(picture);
        // Dark red (150, 20, 30) is 3000 from red in squared RGB distance and 41400 from blue, so
        // the cell at 5,5 turns red although it lies in the blue half.
        EXPECT_EQ(picture.palette[picture.At(c.x, c.y)], c.becomes) << c.name;
        EXPECT_EQ(UsedColours(picture), 2) << c.name;
        EXPECT_EQ(BrokenRule(picture), "") << c.name;
    }
}

TEST(PhotoPaletteTest, TheSameImageAlwaysGivesTheSamePicture) {
    for (const RgbImage& image : {Noise(64), Photo(), Gradient()}) {
        for (const int step : {176, 112, 32}) {
            // ReduceNatural works in place, so each run gets its own copy of the untouched image.
            RgbImage first = image, second = image;
            PhotoPalette::ReduceNatural(first, step);
            PhotoPalette::ReduceNatural(second, step);
            EXPECT_EQ(first.bytes(), second.bytes()) << "step " << step;
        }
    }
}

TEST(PhotoPaletteTest, AHigherStepAsksForFewerColours) {
    const struct {
        int step, colours;
    } cases[] = {{176, 4}, {160, 6}, {112, 13}, {64, 20}, {32, 24}, {400, 4}, {8, 24}};
    // The expected counts lie on a line from 4 colours at step 176 to 24 at step 32: step 112
    // gives 4 + 64 * 20 / 144 = 12.9, so 13. Steps beyond either end, 400 and 8, keep the end's
    // count.
    for (const auto& c : cases) EXPECT_EQ(PhotoPalette::NaturalColours(c.step), c.colours) << "step " << c.step;
    // The whole reduction keeps to the count and leaves a picture the board can paint: pure
    // white would be no cell at all.
    for (const int step : {176, 112, 32}) {
        RgbImage photo = Photo();
        PhotoPalette::ReduceNatural(photo, step);
        EXPECT_LE(static_cast<int>(ColoursOf(photo).size()), PhotoPalette::NaturalColours(step)) << "step " << step;
    }
    RgbImage white = Painted(8, 8, [](int x, int) { return x < 4 ? Rgb{255, 255, 255} : Rgb{10, 10, 10}; });
    PhotoPalette::ReduceNatural(white, 112);
    // Pure white comes out as the slightly darker 250, 250, 246, while the dark half keeps its
    // exact colour.
    EXPECT_EQ(ColoursOf(white), (std::set<Rgb>{{250, 250, 246}, {10, 10, 10}}));
}

TEST(PhotoPaletteTest, TheChoiceIsStoredAndANewPlayerOrAStrangeValueIsClassic) {
    const test::ScopedDataDir data;
    EXPECT_EQ(PhotoPalette::Load(), PhotoPalette::Mode::Classic);
    PhotoPalette::Store(PhotoPalette::Mode::Natural);
    // The default of -1 tells a stored value from a missing one.
    EXPECT_EQ(engine::Prefs::GetInt(PhotoPalette::kKey, -1), 1);
    EXPECT_EQ(PhotoPalette::Load(), PhotoPalette::Mode::Natural);
    PhotoPalette::Store(PhotoPalette::Mode::Classic);
    EXPECT_EQ(PhotoPalette::Load(), PhotoPalette::Mode::Classic);
    for (const int stored : {2, -1, 99}) {
        engine::Prefs::SetInt(PhotoPalette::kKey, stored);
        EXPECT_EQ(PhotoPalette::Load(), PhotoPalette::Mode::Classic) << stored;
    }
    // Read as a number this text would mean Natural, so Classic shows that it was not converted.
    engine::Prefs::SetString(PhotoPalette::kKey, "1");
    EXPECT_EQ(PhotoPalette::Load(), PhotoPalette::Mode::Classic) << "a text reads as absent";
}

}  // namespace
