/*
 * Pins down the colour rules the board relies on: the text key of a colour, which pixels can be
 * painted, the width of the count badge and the colour of a number on its square. The functions
 * are called directly on values, so no scene or fixture is needed.
 */
#include "game/picture/ColorKey.h"

#include <gtest/gtest.h>

#include "game/board/Scene2DManager.h"

namespace {

using engine::Color;

TEST(ColorKeyTest, KeysAreEightUppercaseDigitsRoundedHalfToEvenAndClamped) {
    struct Case {
        Color color;
        const char* key;
    } cases[] = {
        {{1, 0, 0, 1}, "FF0000FF"},
        {{0.5f, 0.25f, 1, 0.5f}, "8040FF80"},          // 127.5 -> 128, 63.75 -> 64
        {{2.5f / 255, 1.5f / 255, 0, 1}, "020200FF"},  // both halves go to the even byte
        {{1.2f, -0.1f, 0, 0}, "FF000000"},
        {Color::FromBytes(171, 205, 239, 18), "ABCDEF12"},
    };
    for (const Case& c : cases) EXPECT_EQ(ColorKey::Of(c.color), c.key);
}

// Zero alpha makes a pixel background whatever its colour. White is background only when exact and
// opaque: half-transparent white and 254, 255, 255 can both be painted.
TEST(ColorKeyTest, TransparentAndPureWhitePixelsAreBackground) {
    EXPECT_FALSE(ColorKey::IsPaintable({0.3f, 0.2f, 0.1f, 0}));
    EXPECT_FALSE(ColorKey::IsPaintable(Color::White()));
    EXPECT_TRUE(ColorKey::IsPaintable({1, 1, 1, 0.5f}));
    EXPECT_TRUE(ColorKey::IsPaintable(Color::FromBytes(254, 255, 255)));
    EXPECT_TRUE(ColorKey::IsPaintable(Color::Black()));
}

// The width goes by the characters of the written number, so the minus sign counts: -5 has two and
// gets 150, just as 42 does.
TEST(ColorKeyTest, BadgeWidthFollowsTheDigitsOfTheCount) {
    const std::pair<int, int> cases[] = {{7, 120},   {0, 120},    {42, 150},    {-5, 150},
                                         {999, 160}, {1234, 180}, {12345, 200}, {4096, 180}};
    for (auto [count, width] : cases) EXPECT_EQ(Scene2DManager::GetColorCountLength(count), width) << count;
}

// The figures beside the cases are weighted brightness; the switch from white to black numbers
// lies near 0.5.
TEST(ColorKeyTest, NumbersAreWhiteOnDarkColoursAndBlackOnLightOnes) {
    EXPECT_EQ(Scene2DManager::GetFontColor(Color::Black()), Color::White());
    EXPECT_EQ(Scene2DManager::GetFontColor(Color::White()), Color::Black());
    EXPECT_EQ(Scene2DManager::GetFontColor({1, 0, 0, 1}), Color::White());  // 0.213
    EXPECT_EQ(Scene2DManager::GetFontColor({0, 1, 0, 1}), Color::Black());  // 0.715
    EXPECT_EQ(Scene2DManager::GetFontColor({0, 0, 1, 1}), Color::White());  // 0.072
    // The weights sum a hair below 1 in the mixed precisions, so mid grey counts as dark.
    EXPECT_EQ(Scene2DManager::GetFontColor({0.5f, 0.5f, 0.5f, 1}), Color::White());
    EXPECT_EQ(Scene2DManager::GetFontColor({0.51f, 0.51f, 0.51f, 1}), Color::Black());
}

}  // namespace
