/*
 * Tests the dialog that unlocks a catalogue picture, from its wording for each ilock route to
 * paying with coins or by watching a video. SetUp opens the home screen and keeps pointers to it
 * and to the panel; most tests then set the coins, tap a locked cell and press a button inside the
 * dialog. Results are checked in three places: the coins in GameData, the saved key under the
 * picture's name, and what the screen shows. Opening and closing are animated, so a test lets
 * kOpenSeconds or kCloseSeconds pass before it relies on the end state.
 */
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "CatalogueFixture.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/catalogue/UnlockPanel.h"
#include "game/core/GameData.h"
#include "game/home/MainSceneManager.h"
#include "game/services/SDKManager.h"
#include "support/AllOrNothing.h"

namespace catalogue_test {
namespace {

// A file that can't be opened gives an empty string, so a search in the result simply finds
// nothing.
std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class UnlockPanelTest : public CatalogueFixture {
protected:
    void SetUp() override {
        CatalogueFixture::SetUp();
        home_ = &OpenHome();
        panel_ = Ui("UnlockPanel").GetComponent<UnlockPanel>();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use panel_
        // without checking it.
        ASSERT_NE(panel_, nullptr);
    }
    void TearDown() override {
        ::unsetenv("QOPLAY_ACTIVITY_VIDEO");
        // The video test switches the service mode, which is static, so it has to go back to what
        // the other tests start with.
        SDKManager::SetMode(ServiceMode::Desktop);
        CatalogueFixture::TearDown();
    }

    // Taps the picture's cell, and waits for the dialog to open.
    TextureCell& TapLocked(const Config_Texture& picture) {
        TextureCell& cell = Show(picture);
        TapOn(*cell.node().Find("thumbnail"));
        engine::AdvanceSeconds(UnlockPanel::kOpenSeconds);
        return cell;
    }
    // The assertion only returns from this helper: after a failure the test carries on without the
    // tap.
    void Press(engine::Node* button) {
        ASSERT_TRUE(button && button->activeInHierarchy());
        TapOn(*button);
    }
    // SetCoin takes a change and not a total, hence the difference: to get from 500 coins to 1199
    // it is passed 699.
    void SetCoins(std::int64_t coins) { GameData::SetCoin(coins - GameData::coin); }
    std::string Message() const { return panel_->node().Find("Image/Text")->GetComponent<engine::Label>()->text; }
    // Reads the button's own flag and not its visibility on screen, so the answer holds even while
    // the panel around it is hidden.
    bool Showing(const char* button) const { return panel_->node().Find(std::string("Image/") + button)->activeSelf(); }
    // The price hangs on the picture's level, not on the picture, so pictures of one level cost
    // the same.
    static std::int64_t PriceOf(const Config_Texture& picture) {
        return ConfigManager::price_manager->GetData(picture.level)->price;
    }
    static const Config_Texture& CoinPicture() {
        return FirstPicture([](const Config_Texture& p) { return p.ilock == 2; });
    }

    MainSceneManager* home_ = nullptr;
    UnlockPanel* panel_ = nullptr;
};

TEST_F(UnlockPanelTest, EachRouteSaysWhereThePictureIsWonAndOffersItsButton) {
    struct Case {
        int ilock;
        bool ads;
        std::string message;
        bool video, buy;
    };
    const Config_Texture& coins = CoinPicture();
    // The expected offer below spells out 1200, so a change to the price table stops the test here
    // with a clear reason.
    ASSERT_EQ(PriceOf(coins), 1200) << "the shipped tables: the first coin picture has three stars";
    const std::string offer = "这个画稿尚未解锁，是否花费1200金币解锁画稿？";
    const Case cases[] = {
        {1, true, "这个画稿尚未解锁，是否观看一段视频解锁画稿？", true, false},
        {1, false, "这个画稿尚未解锁,请关注游戏中各类活动！", false, false},
        {2, true, offer, false, true},
        {3, true, "这个画稿尚未解锁,请提升画廊等级!", false, false},
        {4, false, "这个画稿尚未解锁,请在签到中获得！", false, false},
        {7, true, "这个画稿尚未解锁,请在签到中获得！", false, false},  // no such route: as it was
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ilock) + (c.ads ? " with ads" : " without ads"));
        // Set before the panel opens. It decides between the two cases of route 1: a video button
        // with ads, only a hint at the activities without.
        GameData::is_has_a = c.ads;
        // The level is passed for every route, though only the message of route 2 contains a
        // price.
        home_->OpenUnlockPanel(c.ilock, coins.level);
        engine::AdvanceSeconds(UnlockPanel::kOpenSeconds);
        EXPECT_EQ(panel_->node().Find("Image")->localScale(),
                  (engine::Vec2{UnlockPanel::kBoxScale, UnlockPanel::kBoxScale}));
        EXPECT_EQ(Message(), c.message);
        EXPECT_EQ(Showing("btn_ad"), c.video);
        EXPECT_EQ(Showing("btn_buy"), c.buy);
        EXPECT_EQ(Showing("btn_ok"), !c.video && !c.buy) << "a route with nothing to buy is closed with one tap";
        // Hidden directly instead of through a button, so the next case starts from a closed panel
        // without waiting for the animation.
        Ui("UnlockPanel").SetActive(false);
    }
}

// From 100000 up, the price is given in units of 万 (10000) with at most one decimal, cut and not
// rounded: 1234567 is 123.4567 units and reads 123.4万, where rounding would give 123.5万. For
// 100999 the cut leaves 10.0, and the zero is dropped. 99999 is the last price written in full.
TEST_F(UnlockPanelTest, PricesReadInTenThousandsFrom100000) {
    struct Case {
        std::int64_t price;
        const char* text;
    };
    for (const Case& c : {Case{300, "300"}, Case{99999, "99999"}, Case{100000, "10万"}, Case{100999, "10万"},
                          Case{150000, "15万"}, Case{1234567, "123.4万"}})
        EXPECT_EQ(UnlockPanel::PriceText(c.price), c.text) << c.price;
}

TEST_F(UnlockPanelTest, TooFewCoinsChangeTheMessageAndHideTheBuyButtonUntilTheNextOpening) {
    const Config_Texture& picture = CoinPicture();
    // One coin short, 1199 against 1200, to test the limit itself; the purchase with exactly the
    // price is tested further down.
    SetCoins(PriceOf(picture) - 1);
    TapLocked(picture);
    // Cleared after the dialog has opened, so that the count of 0 below speaks of the refused
    // purchase alone.
    engine::Audio::ClearRecord();
    Press(panel_->node().Find("Image/btn_buy"));
    EXPECT_EQ(Message(), "您的金币不足了！");
    EXPECT_FALSE(Showing("btn_buy"));
    EXPECT_TRUE(Ui("UnlockPanel").activeSelf()) << "it stays until the player closes it";
    EXPECT_EQ(Played("button"), 0);
    EXPECT_EQ(GameData::coin, PriceOf(picture) - 1);
    EXPECT_FALSE(engine::Prefs::HasKey(picture.name));

    Press(Ui("UnlockPanel").Find("Image/btn_ok"));
    engine::AdvanceSeconds(UnlockPanel::kCloseSeconds);
    ASSERT_FALSE(Ui("UnlockPanel").activeSelf());
    // The player still has too few coins, yet the offer and its button are back: the shortage is
    // found when buying, not when opening.
    TapLocked(picture);
    ASSERT_EQ(PriceOf(picture), 1200);
    EXPECT_EQ(Message(), "这个画稿尚未解锁，是否花费1200金币解锁画稿？");
    EXPECT_TRUE(Showing("btn_buy"));
}

TEST_F(UnlockPanelTest, BuyingWithExactlyThePriceOpensThePictureForGood) {
    const Config_Texture& picture = CoinPicture();
    SetCoins(PriceOf(picture));
    TextureCell& cell = TapLocked(picture);
    Press(panel_->node().Find("Image/btn_buy"));
    EXPECT_EQ(GameData::coin, 0);
    // The balance is shown on both the home screen's top bar and the panel, and both must follow
    // the purchase at once.
    EXPECT_EQ(Text("top/coin/coin_text"), "0");
    EXPECT_EQ(Text("UnlockPanel/coin/coin_text"), "0");
    ASSERT_TRUE(engine::Prefs::HasKey(picture.name));
    EXPECT_EQ(engine::Prefs::GetString(picture.name, "x"), "") << "an empty record: open, nothing painted";
    EXPECT_FALSE(cell.node().Find("lock")->activeSelf()) << "the lock goes at once";
    // The picture is presented in grey with its count.
    ASSERT_TRUE(Ui("RewardPanel").activeSelf());
    EXPECT_EQ(Text("RewardPanel/award/text"), "x1");
    const auto& shown = *Ui("RewardPanel/award").GetComponent<engine::Image>()->sprite->bitmap();
    // Equal red, green and blue make a pixel grey, and alpha 1 makes it opaque. ASSERT stops at
    // the first pixel that differs, so a coloured picture gives one failure with its position and
    // not one for each pixel.
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const engine::Color c = shown.GetPixel(x, y);
            ASSERT_TRUE(c.r == c.g && c.g == c.b && c.a == 1) << x << "," << y;
        }
    engine::AdvanceSeconds(UnlockPanel::kCloseSeconds);
    EXPECT_FALSE(Ui("UnlockPanel").activeSelf());

    // The reward opened by the purchase is closed, and given a second to go, before the cell
    // behind it is tapped.
    home_->CloseReward();
    engine::AdvanceSeconds(1);
    TapOn(*cell.node().Find("thumbnail"));
    EXPECT_EQ(engine::SceneManager::Get().currentScene(), kBoardScene) << "the cell opens the board now";
    EXPECT_EQ(GameData::texture_name, picture.name);
}

TEST_F(UnlockPanelTest, ATapOnAClosingDialogPaysNothingTwice) {
    const Config_Texture& picture = CoinPicture();
    // Enough for two purchases, 2400 coins at a price of 1200, so that a second payment would show
    // as 0 left. With the price of one, the second call would fail for want of coins and prove
    // nothing.
    SetCoins(PriceOf(picture) * 2);
    TapLocked(picture);
    // Called directly and with no frame between, so the second call arrives while the dialog is
    // still on its way out.
    panel_->OnBuy();
    panel_->OnBuy();
    EXPECT_EQ(GameData::coin, PriceOf(picture));
}

TEST_F(UnlockPanelTest, AWatchedVideoOpensThePictureAndAFailedOneSaysSo) {
    const Config_Texture& picture = FirstPicture([](const Config_Texture& p) { return p.ilock == 1; });
    GameData::is_has_a = true;
    {
        SCOPED_TRACE("failed");
        SDKManager::SetMode(ServiceMode::Activity);
        SDKManager::GetInstance()->InitSDK();  // the activity answers later, as a phone's does
        ::setenv("QOPLAY_ACTIVITY_VIDEO", "failed", 1);
        // Has to exist before the button is pressed, or the toast would be logged unseen.
        engine::LogCapture log;
        TapLocked(picture);
        Press(panel_->node().Find("Image/btn_ad"));
        engine::AdvanceFrames(2);
        EXPECT_TRUE(log.Contains("toast: 获取失败!"));
        EXPECT_FALSE(engine::Prefs::HasKey(picture.name));
        EXPECT_TRUE(Ui("UnlockPanel").activeSelf());
        EXPECT_TRUE(Showing("btn_ad")) << "the player may try again";
    }
    {
        SCOPED_TRACE("watched");
        ::setenv("QOPLAY_ACTIVITY_VIDEO", "success", 1);
        // No new tap on the cell: the failed video left the dialog open, and this block goes on
        // from there. It therefore depends on the block above having run.
        Press(panel_->node().Find("Image/btn_ad"));
        engine::AdvanceFrames(2);
        EXPECT_TRUE(engine::Prefs::HasKey(picture.name));
        EXPECT_FALSE(Show(picture).node().Find("lock")->activeSelf());
        // A successful unlock also leaves an event in the log file of the test's own data
        // directory.
        EXPECT_NE(Contents(data_.path() / "events.log").find("get_texture"), std::string::npos);
        engine::AdvanceSeconds(UnlockPanel::kCloseSeconds);
        EXPECT_FALSE(Ui("UnlockPanel").activeSelf());
    }
}

TEST_F(UnlockPanelTest, ClosingPlaysTheSoundAndWritesNothing) {
    const Config_Texture& picture = CoinPicture();
    SetCoins(PriceOf(picture));
    TapLocked(picture);
    // Cleared once the dialog is open, so the single sound counted below is that of the close
    // button.
    engine::Audio::ClearRecord();
    Press(Ui("UnlockPanel").Find("Image/btn_close"));
    EXPECT_EQ(Played("button"), 1);
    EXPECT_TRUE(Ui("UnlockPanel").activeSelf()) << "it shrinks away first";
    engine::AdvanceSeconds(UnlockPanel::kCloseSeconds);
    EXPECT_FALSE(Ui("UnlockPanel").activeSelf());
    EXPECT_FALSE(engine::Prefs::HasKey(picture.name));
    EXPECT_EQ(GameData::coin, PriceOf(picture));
    // The coins would have covered the price, so the lock that remains shows that closing never
    // buys.
    EXPECT_TRUE(Show(picture).node().Find("lock")->activeSelf());
}

}  // namespace
}  // namespace catalogue_test

namespace catalogue_test {
namespace {

// The price and the picture's unlock record are one commit.
TEST_F(UnlockPanelTest, ACoinUnlockIsStoredWholeOrNotAtAll) {
    const Config_Texture& picture = CoinPicture();
    // Leaves one price over after the purchase, so a paid balance differs both from the starting
    // one and from zero.
    SetCoins(PriceOf(picture) * 2);
    test::ExpectAllOrNothing(
        "picture unlock",
        [&] {
            // Resets and initialises the game data again, so the purchase doesn't start from
            // values left in memory.
            GameData::ResetForTesting();
            GameData::IintGame();
            // Loading the home scene again makes the pointers from SetUp out of date. Both are
            // replaced here, and the second callback reads panel_ only when it runs, so it buys
            // through the new panel.
            home_ = &OpenHome();
            panel_ = Ui("UnlockPanel").GetComponent<UnlockPanel>();
            TapLocked(picture);
        },
        [&] { panel_->OnBuy(); });
}

}  // namespace
}  // namespace catalogue_test
