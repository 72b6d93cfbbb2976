/*
 * Checks how texts are looked up by key and how their named placeholders are filled, using the
 * text table of the game's own assets. A changed wording in that table therefore fails these
 * tests. Texts keeps state between calls, such as which missing key was already logged, so it is
 * reset around each test.
 */
#include "game/config/Texts.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/board/ToolShop.h"
#include "support/ScopedDataDir.h"

namespace {

class TextsTest : public ::testing::Test {
protected:
    void SetUp() override { Texts::ResetForTesting(); }
    void TearDown() override { Texts::ResetForTesting(); }
    test::ScopedDataDir data_;  // points at the game's assets
};

TEST_F(TextsTest, FillsEachPlaceholderFromTheValuesGiven) {
    struct Case {
        const char* key;
        std::string shown;
        const char* want;
    };
    // The first two rows also pin the shop's constants: they fail if kToolPrice is no longer 20000
    // or kAutosPerPurchase no longer 20.
    const Case cases[] = {
        {"tool_coins_gun",
         Texts::Format("tool_coins_gun", {{"price", std::to_string(ToolShop::kToolPrice)}, {"count", "1"}}),
         "是否花费20000金币获取1个填充工具？"},
        {"tool_video_auto", Texts::Format("tool_video_auto", {{"count", std::to_string(ToolShop::kAutosPerPurchase)}}),
         "是否观看一段视频获取20个自动选色工具？"},
        {"creation_painted", Texts::Format("creation_painted", {{"percent", "7"}}), "已涂色 7%"},
        {"video_failed", Texts::Format("video_failed", {}), "获取失败!"},
        // A value the text has no place for changes nothing; a place without a value stays visible.
        {"gallery_viewers", Texts::Format("gallery_viewers", {{"price", "9"}}), "{count}人"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.shown, c.want) << c.key;
}

TEST_F(TextsTest, KeepsALineBreakOfTheTable) {
    EXPECT_EQ(Texts::Get("reset_detail"), "金币、道具、画廊和创作都会清空，\n而且无法恢复。");
}

TEST_F(TextsTest, AMissingKeyIsLoggedOnceAndShownAsTheKey) {
    engine::LogCapture log;
    EXPECT_EQ(Texts::Get("no_such_text"), "[no_such_text]");
    EXPECT_EQ(Texts::Format("no_such_text", {{"count", "1"}}), "[no_such_text]");
    EXPECT_TRUE(log.Contains("Config_Texts: no text with key \"no_such_text\""));
    // Get and Format both missed the key, so a count of 1 shows that the second miss stayed
    // silent.
    EXPECT_EQ(log.Count("no_such_text\";"), 1);
}

}  // namespace
