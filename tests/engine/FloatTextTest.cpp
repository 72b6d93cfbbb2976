/*
 * Runs a table of short texts through FloatText::Parse and through std::from_chars, and expects
 * both to accept or refuse each text alike and to agree on the value of the accepted ones.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <string>

#include "engine/core/FloatText.h"

using engine::FloatText;

// The C-library form must read exactly what the standard's floating-point from_chars does
// where the standard library has it.
TEST(FloatTextTest, ParseTakesTheWholeTextOrNothing) {
    struct Case {
        const char* text;
        bool ok;
    };
    for (const Case& c : {Case{"1.5", true},
                          {"-2", true},
                          {".5", true},
                          {"1e3", true},
                          {"0", true},
                          {"", false},
                          {" 1", false},
                          {"1 ", false},
                          {"+1", false},
                          {"0x10", false},
                          {"1.5x", false},
                          {"-", false},
                          {"1e400", false},
                          {"abc", false}}) {
        const auto mine = FloatText::Parse(c.text);
        EXPECT_EQ(mine.has_value(), c.ok) << c.text;
        double standard = 0;
        const std::string_view s = c.text;
        const auto r = std::from_chars(s.data(), s.data() + s.size(), standard);
        // from_chars stops at the first character it cannot use and still reports success: "1.5x"
        // gives no error but a pointer one short of the end. Comparing the pointer with the end
        // turns that into a refusal, as Parse does.
        EXPECT_EQ(r.ec == std::errc{} && r.ptr == s.data() + s.size(), c.ok) << c.text;
        if (mine && c.ok) {
            EXPECT_EQ(*mine, standard) << c.text;
        }
    }
}
