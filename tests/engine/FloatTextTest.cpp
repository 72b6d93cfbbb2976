#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <string>

#include "engine/core/FloatText.h"

using engine::FloatText;

namespace {

std::string StandardShortest(float v) {
    char text[64];
    return std::string(text, std::to_chars(text, text + sizeof text, v).ptr);
}

}  // namespace

// The C-library forms must read and write exactly what the standard's floating-point
// to_chars and from_chars do where the standard library has them.
TEST(FloatTextTest, ShortestMatchesTheStandardForm) {
    for (float v : {0.f, -0.f, 1.f, 10.f, 12.3f, 0.1f, 100000.f, 1e7f, 123456792.f, 1e10f, 3.4e38f, 1e-5f,
                    1.17549435e-38f, 0.3f, 2.5f, -7.25f, 1234567.f})
        EXPECT_EQ(FloatText::Shortest(v), StandardShortest(v)) << v;
    // the coin displays: whole thousands times a tenth, over the range of a 64-bit amount
    for (std::int64_t coin = 1; coin < (std::int64_t{1} << 62); coin = coin * 3 + 7) {
        const float tens = static_cast<float>(coin / 1000) * 0.1f;
        EXPECT_EQ(FloatText::Shortest(tens), StandardShortest(tens)) << coin;
    }
}

TEST(FloatTextTest, ParseTakesTheWholeTextOrNothing) {
    struct Case {
        const char* text;
        bool ok;
    };
    for (const Case& c : {Case{"1.5", true}, {"-2", true}, {".5", true}, {"1e3", true}, {"0", true}, {"", false},
                          {" 1", false}, {"1 ", false}, {"+1", false}, {"0x10", false}, {"1.5x", false},
                          {"-", false}, {"1e400", false}, {"abc", false}}) {
        const auto mine = FloatText::Parse(c.text);
        EXPECT_EQ(mine.has_value(), c.ok) << c.text;
        double standard = 0;
        const std::string_view s = c.text;
        const auto r = std::from_chars(s.data(), s.data() + s.size(), standard);
        EXPECT_EQ(r.ec == std::errc{} && r.ptr == s.data() + s.size(), c.ok) << c.text;
        if (mine && c.ok) EXPECT_EQ(*mine, standard) << c.text;
    }
}
