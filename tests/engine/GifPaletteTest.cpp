/*
 * Feeds colours with use counts into a GifPalette, builds it for a given number of entries and
 * looks colours up through IndexOf. One test has few enough colours for an exact palette, the
 * other far too many, where closeness is what counts.
 */
#include "engine/image/GifPalette.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using engine::GifPalette;
using Rgb = GifPalette::Rgb;

// The largest difference in a single channel. The bytes are promoted to int before subtracting, so
// a negative difference does not wrap: {200, 30, 30} and {190, 33, 30} are 10 apart.
int Distance(Rgb a, Rgb b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }

TEST(GifPaletteTest, ColoursThatFitEachKeepAnEntryOfTheirOwn) {
    GifPalette palette;
    const Rgb colours[] = {{255, 0, 0}, {0, 0, 255}, {10, 10, 10}, {255, 0, 0}};
    for (const Rgb c : colours) palette.Add(c, 3);
    // Red was added twice but counts as one colour, so three entries are just enough.
    palette.Build(3);
    EXPECT_TRUE(palette.exact());
    ASSERT_EQ(palette.colours().size(), 3u);
    std::set<int> indices;
    for (const Rgb c : colours) {
        const int i = palette.IndexOf(c);
        EXPECT_EQ(palette.colours()[i], c);
        indices.insert(i);
    }
    EXPECT_EQ(indices.size(), 3u);
}

// 4096 colours evenly spread: 16 boxes along each channel fit in 256 only as a cut.
TEST(GifPaletteTest, TooManyColoursShowAsTheNearestOfAFewWithoutLosingAnyRegion) {
    GifPalette palette;
    for (int r = 0; r < 16; ++r)
        for (int g = 0; g < 16; ++g)
            for (int b = 0; b < 16; ++b)
                palette.Add({static_cast<std::uint8_t>(r * 17), static_cast<std::uint8_t>(g * 17),
                             static_cast<std::uint8_t>(b * 17)});
    // A heavily used colour is kept apart from its neighbours.
    palette.Add({200, 30, 30}, 100000);
    palette.Build(255);
    EXPECT_FALSE(palette.exact());
    EXPECT_EQ(palette.colours().size(), 255u);
    int worst = 0;
    for (int r = 0; r < 256; r += 17)
        for (int g = 0; g < 256; g += 17)
            for (int b = 0; b < 256; b += 17) {
                const Rgb c{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)};
                worst = std::max(worst, Distance(c, palette.colours()[palette.IndexOf(c)]));
            }
    // Neighbouring grid colours are 17 apart in a channel, so 48 allows a shift of less than three
    // steps.
    EXPECT_LE(worst, 48);
    EXPECT_LE(Distance(palette.colours()[palette.IndexOf({200, 30, 30})], {200, 30, 30}), 8);
}

}  // namespace
