#include "engine/core/JsonText.h"

#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;

// Texts read back from the store or from node names may hold any bytes; what is printed
// must still be JSON, and valid UTF-8 must come out as it went in.
TEST(JsonTextTest, EveryByteComesOutAsValidJson) {
    const struct {
        std::string text;
        std::string json;
    } cases[] = {
        {"", R"("")"},
        {"coin", R"("coin")"},
        {"像素涂色", "\"像素涂色\""},
        {"😀", "\"😀\""},
        {"a\"b\\c", R"("a\"b\\c")"},
        {"\n\r\t", R"("\n\r\t")"},
        {"a\0b"s, R"("a\u0000b")"},
        {"\x01\x1f\x7f", R"("\u0001\u001f\u007f")"},
        {"\xff", R"("\ufffd")"},
        {"a\x80z", R"("a\ufffdz")"},                            // a stray continuation byte
        {"\xe5\x83", R"("\ufffd\ufffd")"},                      // a sequence cut short at the end
        {"\xe5\x83z", R"("\ufffd\ufffdz")"},                    // ... or in the middle
        {"\xc0\xaf", R"("\ufffd\ufffd")"},                      // an overlong "/"
        {"\xe0\x80\xaf", R"("\ufffd\ufffd\ufffd")"},            // another overlong form
        {"\xed\xa0\x80", R"("\ufffd\ufffd\ufffd")"},            // a surrogate half
        {"\xf4\x90\x80\x80", R"("\ufffd\ufffd\ufffd\ufffd")"},  // above U+10FFFF
        {"\xf4\x8f\xbf\xbf", "\"\xf4\x8f\xbf\xbf\""},           // U+10FFFF itself
        {"\xc2\x80", "\"\xc2\x80\""},                           // the first two-byte code point
    };
    for (const auto& c : cases) EXPECT_EQ(engine::JsonQuote(c.text), c.json) << "text of " << c.text.size() << " bytes";
}

}  // namespace
