/*
 * Checks how text is split into lines by giving the breaker characters of width 1 and comparing
 * the substrings that its begin and end offsets select. The tests all go through Lines, which also
 * compares each line's width with its character count.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/LineBreaker.h"

using engine::LineBreaker;

namespace {

// Every character one unit wide; the lines come back as their text.
std::vector<std::u32string> Lines(const std::u32string& text, float width, bool balanced = false) {
    std::vector<LineBreaker::Item> items;
    // A newline has width 0 and must stay outside the returned range, or the width check below
    // would fail.
    for (char32_t c : text) items.push_back({c, c == U'\n' ? 0.f : 1.f});
    std::vector<std::u32string> out;
    for (const auto& line : LineBreaker::Break(items, width, balanced)) {
        out.emplace_back(text.substr(line.begin, line.end - line.begin));
        EXPECT_FLOAT_EQ(line.width, static_cast<float>(line.end - line.begin));
    }
    return out;
}

TEST(LineBreakerTest, BreaksWhereALineWouldOverflowAndAtNewlines) {
    struct Case {
        std::u32string text;
        float width;
        std::vector<std::u32string> lines;
    };
    // Width 0 leaves the text whole, and empty text still gives one empty line.
    for (const Case& c : {Case{U"这个画稿尚未解锁", 0, {U"这个画稿尚未解锁"}},
                          Case{U"这个画稿尚未解锁", 3, {U"这个画", U"稿尚未", U"解锁"}},
                          Case{U"金币\n画廊", 10, {U"金币", U"画廊"}}, Case{U"", 5, {U""}}}) {
        EXPECT_EQ(Lines(c.text, c.width), c.lines) << c.width;
    }
}

TEST(LineBreakerTest, AClosingMarkNeverBeginsALine) {
    // Ten characters would fit, but the mark would then begin line two, so the tenth moves down
    // with it.
    EXPECT_EQ(Lines(U"请关注游戏中各类活动！", 10), (std::vector<std::u32string>{U"请关注游戏中各类活", U"动！"}));
    EXPECT_EQ(Lines(U"您的金币，不足", 4), (std::vector<std::u32string>{U"您的金", U"币，不足"}));
}

TEST(LineBreakerTest, BalancedLinesComeOutAboutEvenWithoutMoreOfThem) {
    EXPECT_EQ(Lines(U"这个画稿尚未解锁请在签到中获得", 12, true),
              (std::vector<std::u32string>{U"这个画稿尚未解锁", U"请在签到中获得"}));
    EXPECT_EQ(Lines(U"一二三四五六七八九", 4, true), (std::vector<std::u32string>{U"一二三", U"四五六", U"七八九"}));
    EXPECT_EQ(Lines(U"画廊", 12, true), (std::vector<std::u32string>{U"画廊"})) << "what fits stays on one line";
}

}  // namespace
