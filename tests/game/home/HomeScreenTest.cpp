/*
 * Checks the home screen as the player meets it: coin texts, the tutorial invitation, offline
 * income, reward pop-ups, tabs and ads. Most tests prepare progress through HomeTest's helpers,
 * call Open, tap nodes and compare the screen with GameData, the store and the recorded sounds.
 * What greets the player depends on state set before Open, so the order of preparation matters.
 * Random draws are steered by seeds and time away by a fixed clock, which makes the outcomes
 * repeatable.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "HomeFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/image/Bitmap.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/core/GameData.h"
#include "game/core/SceneId.h"
#include "game/home/Reward.h"
#include "game/picture/GreyTexture.h"
#include "game/services/SDKManager.h"
#include "support/AllOrNothing.h"

namespace home_test {
namespace {

using engine::AdvanceFrames;
using engine::AdvanceSeconds;

TEST(CoinTextsTest, CounterAndRewardCountsSwitchToTenThousandsAtTheirOwnThresholds) {
    test::ScopedDataDir data;  // the unit is a text of the assets
    struct Case {
        std::int64_t coin;
        const char* counter;
        const char* reward;
    };
    // The counter shortens from 10000 on, the reward only above 100000, so 100000 is still written
    // out there. Tenths are cut off, not rounded, and a zero tenth is dropped: 10999 is 1.0999 and
    // shows as 1, 123456 is 12.3456 and shows as 12.3. Negative amounts stay plain.
    for (const Case& c :
         {Case{9999, "9999", "x9999"}, Case{10000, "1万", "x10000"}, Case{10999, "1万", "x10999"},
          Case{12345, "1.2万", "x12345"}, Case{-250, "-250", "x-250"}, Case{100000, "10万", "x100000"},
          Case{100001, "10万", "x10万"}, Case{250000, "25万", "x25万"}, Case{123456, "12.3万", "x12.3万"}}) {
        SCOPED_TRACE(c.coin);
        EXPECT_EQ(MainSceneManager::CoinCounterText(c.coin), c.counter);
        EXPECT_EQ(Reward::CountText("coin", c.coin), c.reward);
    }
    EXPECT_EQ(Reward::CountText("auto", 250000), "x250000") << "only coins are shortened";
}

TEST(RewardNamesTest, EachKindHasItsNameAndAnUnknownKindNone) {
    test::ScopedDataDir data;  // the names are texts of the assets
    EXPECT_EQ(Reward::NameOf("coin"), "金币");
    EXPECT_EQ(Reward::NameOf("gun"), "填充工具");
    EXPECT_EQ(Reward::NameOf("mh"), "名画");
    EXPECT_EQ(Reward::NameOf("auto"), "自动选色工具");
    EXPECT_EQ(Reward::NameOf("hz"), "画作");
    EXPECT_EQ(Reward::NameOf("gem"), "");
}

TEST_F(HomeTest, TheCoinLabelsShowTheBalanceAndFollowEveryChange) {
    TutorialDone();
    Open();
    EXPECT_EQ(Text("top/coin/coin_text"), "100");
    // Adds to the starting 100, giving 12345, which the counter cuts to 1.2.
    GameData::SetCoin(12245);
    for (const char* label : {"top/coin/coin_text", "GalleryPanel/coin/coin_text", "UnlockPanel/coin/coin_text"})
        EXPECT_EQ(Text(label), "1.2万") << label;
    // No picture hangs in the gallery, so it earns nothing.
    EXPECT_EQ(Text("GalleryPanel/coin/income_text"), "0/分钟");
}

TEST_F(HomeTest, WithoutTheTutorialTheInvitationWinsOverTheOfflineIncomeAndTheSignIn) {
    // A hung picture and an hour away would be enough for the income panel; leaving out
    // TutorialDone is the one thing that lets the invitation win.
    HangPictureOfLevel(3);
    LeftFor(3600);
    Open();
    EXPECT_TRUE(Shown("TeachPanel"));
    EXPECT_FALSE(Shown("LogoutIncome"));
    EXPECT_FALSE(Shown("LoginAward"));
    EXPECT_TRUE(MainSceneManager::isOpenLoginAward) << "the automatic sign-in is still to come";
}

TEST_F(HomeTest, TheInvitationOpensTheTutorialScene) {
    int loaded = -1;
    // Replaces the tutorial scene with a function that only notes the index, so the test needs
    // none of that scene's content.
    engine::SceneManager::Get().RegisterScene(kTeachScene, [&](int index) {
        loaded = index;
        return true;
    });
    Open();
    Tap("TeachPanel/Button");
    AdvanceFrames(1);
    EXPECT_EQ(loaded, 3);
}

// coins is the text expected on the panel, and is not looked at where panel is false.
struct OfflineCase {
    int seconds;
    bool panel;
    const char* coins;
};

TEST_F(HomeTest, OfflineIncomePaysWholeMinutesAfterMoreThanOneMinute) {
    // Sixty seconds are not yet more than a minute. 61 hold one whole minute, 3 coins; 3599 hold
    // 59 whole minutes, 59 * 3 = 177.
    for (const OfflineCase& c :
         {OfflineCase{60, false, ""}, OfflineCase{61, true, "3"}, OfflineCase{3599, true, "177"}}) {
        SCOPED_TRACE(c.seconds);
        // Store and statics are both emptied, or the balance and leaving time of the previous case
        // would carry over. TutorialDone then follows, because its load sets up the empty store.
        engine::Prefs::DeleteAll();
        GameData::ResetForTesting();
        TutorialDone();
        HangPictureOfLevel(3);  // 3 coins a minute while away
        LeftFor(c.seconds);
        Open();
        EXPECT_EQ(Shown("LogoutIncome"), c.panel);
        if (c.panel) {
            EXPECT_EQ(Text("LogoutIncome/award/count"), c.coins);
        }
    }
}

TEST_F(HomeTest, ThePlainClaimPaysOnceShowsTheCoinsAndMarksTheTimePaid) {
    TutorialDone();
    HangPictureOfLevel(3);
    // Ten minutes at 3 coins each make 30, on top of the starting 100.
    LeftFor(600);
    Open();
    ASSERT_TRUE(Shown("LogoutIncome"));
    Tap("LogoutIncome/btn_get");
    EXPECT_EQ(GameData::coin, 130);
    EXPECT_EQ(GameData::logout_time_length, 0);
    // Checked in the store too, with -1 for a missing key: if only the value in memory were
    // cleared, the next start could pay the same time again.
    EXPECT_EQ(engine::Prefs::GetInt("logout_time_length", -1), 0);
    // Time for the income panel to close, after which the reward pop-up is expected in its place.
    AdvanceSeconds(0.3);
    EXPECT_FALSE(Shown("LogoutIncome"));
    ASSERT_TRUE(Shown("RewardPanel"));
    EXPECT_EQ(Text("RewardPanel/award/text"), "x30");
    EXPECT_EQ(Text("RewardPanel/award_name"), "金币");
    EXPECT_EQ(Ui("RewardPanel/award").GetComponent<engine::Image>()->sprite,
              Ui("LoginAward/bg/day_7/icon_1").GetComponent<engine::Image>()->sprite)
        << "coin rewards wear the seventh day's coin";

    Tap("LogoutIncome/btn_get");
    EXPECT_EQ(GameData::coin, 130) << "a second claim finds nothing waiting";
}

TEST_F(HomeTest, TheVideoClaimPaysTheMultiplierAndReportsIt) {
    TutorialDone();
    HangPictureOfLevel(3);
    LeftFor(120);
    // Set after LeftFor, whose restart resets GameData, and before Open, which decides on the ad
    // buttons.
    GameData::is_has_a = true;
    MainSceneManager& screen = Open();
    // The multiplier is drawn anew on arrival, so the test reads it from the screen. Two minutes
    // away earn 6 coins; with m = 5 the balance becomes 100 + 30 = 130.
    const int m = screen.logout.logout_m;
    EXPECT_EQ(Text("LogoutIncome/btn_get_m/Text"), std::to_string(m) + "倍领取");
    Tap("LogoutIncome/btn_get_m");
    EXPECT_EQ(GameData::coin, 100 + 6 * m);
    AdvanceSeconds(0.3);
    EXPECT_EQ(Text("RewardPanel/award/text"), "x" + std::to_string(6 * m));
    std::ifstream events(data_.path() / "events.log");
    std::vector<std::string> reported;
    // Keeps the text after the last space of each line; a line without a space is kept whole,
    // since npos + 1 wraps to 0.
    for (std::string line; std::getline(events, line);) reported.push_back(line.substr(line.rfind(' ') + 1));
    EXPECT_EQ(reported, (std::vector<std::string>{"logout_income"}));
}

TEST_F(HomeTest, TheMultiplierIsAlwaysFiveToTen) {
    TutorialDone();
    std::set<int> seen;
    // Sixty fixed seeds give the same draws in each run. Comparing the whole set proves both ends
    // of the range are reached and nothing beyond them occurs.
    for (int seed = 1; seed <= 60; ++seed) {
        engine::Random::Seed(seed);
        MainSceneManager& screen = Open();
        seen.insert(screen.logout.logout_m);
        EXPECT_EQ(Text("LogoutIncome/btn_get_m/Text"), std::to_string(screen.logout.logout_m) + "倍领取");
    }
    EXPECT_EQ(seen, (std::set<int>{5, 6, 7, 8, 9, 10}));
}

TEST_F(HomeTest, AdButtonsShowOnlyWhenTheRunHasAds) {
    for (const bool ads : {false, true}) {
        SCOPED_TRACE(ads);
        GameData::is_has_a = ads;
        Open();
        // activeSelf reads the button's own switch, so the check holds even while its panel is
        // hidden.
        EXPECT_EQ(Ui("LogoutIncome/btn_get_m").activeSelf(), ads);
        EXPECT_EQ(Ui("GalleryPanel/coin/coin_text/btn_get_coin").activeSelf(), ads);
        EXPECT_EQ(Ui("LogoutIncome/btn_get").localPosition() == Ui("LogoutIncome/btn_get_m").localPosition(), !ads)
            << "alone, the plain claim takes the video claim's place";
    }
}

// A seed whose interstitial draw, after `earlierDraws` others (the home screen's arrival
// draws its multiplier first), lands below 30: an interstitial.
int SeedThatShowsAnInterstitial(int earlierDraws = 1) {
    // Searches upwards with no limit and ends at the first seed that fits. The generator is left
    // advanced by the search, so a caller must seed it again with the result.
    for (int seed = 1;; ++seed) {
        engine::Random::Seed(seed);
        // Uses up the draws that come earlier on the screen, with the same range as the
        // multiplier, so that the next one is the interstitial's.
        for (int i = 0; i < earlierDraws; ++i) engine::Random::Range(5, 10);
        if (engine::Random::Range(1, 100) < 30) return seed;
    }
}

// The home screen with the facade in activity mode, whose ad calls can be read from the log. The
// base SetUp builds the desktop facade first, so that one has to be removed before the mode
// changes and a new one is created.
class ActivityHomeTest : public HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        engine::FrameLoop::Reset();  // the desktop facade goes; the activity's comes in its place
        SDKManager::SetMode(ServiceMode::Activity);
        SDKManager::CreatePersistent();
    }
    void TearDown() override {
        // The mode is static; left on Activity it would carry over into whatever runs next.
        SDKManager::SetMode(ServiceMode::Desktop);
        HomeTest::TearDown();
    }
};

TEST_F(ActivityHomeTest, TheFirstHomeScreenStaysCleanAndEveryReturnClosesTheBannerAndDraws) {
    TutorialDone();
    const int seed = SeedThatShowsAnInterstitial();
    engine::LogCapture log;
    // Seeded for an interstitial on the first arrival as well, so that its absence comes from the
    // rule and not from a lucky draw.
    engine::Random::Seed(seed);
    Open();
    EXPECT_FALSE(log.Contains("closeBannerAd"));
    EXPECT_FALSE(log.Contains("showInterstitialAd"));
    // SetUp sets the flag to true and the first arrival clears it; that is how the next Open
    // counts as a return.
    EXPECT_FALSE(MainSceneManager::isEnter);

    // Opening used up draws, so the seed is set again: the multiplier takes the first draw and the
    // interstitial the second.
    engine::Random::Seed(seed);
    Open();  // back from a picture
    EXPECT_TRUE(log.Contains("activity: closeBannerAd"));
    EXPECT_TRUE(log.Contains("activity: showInterstitialAd 1"));
}

// Through the activity, whose interstitials show in the log.
TEST_F(ActivityHomeTest, TappingTheOpenTabSoundsAndDrawsButKeepsThePanel) {
    TutorialDone();
    Open();
    const auto catalogue = &Ui("MainUIManager");
    // The argument is worked out first, so the search cannot disturb the seed that is set
    // afterwards. Zero earlier draws, because the screen has already arrived and drawn its
    // multiplier.
    engine::Random::Seed(SeedThatShowsAnInterstitial(0));  // the tab's own draw
    engine::LogCapture log;
    Tap("bottom/btn_hl");
    EXPECT_TRUE(log.Contains("activity: showInterstitialAd 1")) << "the open tab draws too";
    EXPECT_EQ(Played("button"), 1);
    // Read with no time advanced after the tap: a panel being opened would stand at scale 0 at
    // this moment.
    EXPECT_EQ(catalogue->localScale(), (engine::Vec2{1, 1})) << "no tween on the panel already open";
    EXPECT_TRUE(Shown("MainUIManager"));
}

// Back from a picture, the home screen opens where the picture came from: the player's own
// pictures on 创作, catalogue pictures (and the tutorial's) on 图库.
TEST_F(HomeTest, TheHomeScreenOpensOnTheTabTheLastPictureCameFrom) {
    // Only the hand-over id of -1 leads to the third tab, index 2; 0 and the positive ids lead to
    // the first.
    const std::pair<int, int> cases[] = {{0, 0}, {21, 0}, {186, 0}, {-1, 2}};  // hand-over id, tab
    const char* tabs[] = {"bottom/btn_hl", "bottom/btn_hc", "bottom/btn_cz", "bottom/btn_sz"};
    const char* panels[] = {"MainUIManager", "GalleryPanel", "ProducePanel", "OptionPanel"};
    TutorialDone();
    for (const auto& [id, tab] : cases) {
        SCOPED_TRACE(id);
        // Set before Open, since the screen picks its tab on arrival.
        GameData::texture_id = id;
        Open();
        for (int other = 0; other < 4; ++other) {
            EXPECT_EQ(Shown(panels[other]), other == tab) << panels[other];
            EXPECT_EQ(Ui(tabs[other]).GetComponent<engine::Image>()->grey, other != tab) << tabs[other];
        }
    }
    EXPECT_EQ(Played("button"), 0) << "an arrival, not a tap";
}

TEST_F(HomeTest, EachTabShowsItsPanelWithATweenAndGreysTheOthers) {
    TutorialDone();
    Open();
    const char* tabs[] = {"bottom/btn_hl", "bottom/btn_hc", "bottom/btn_cz", "bottom/btn_sz"};
    const char* panels[] = {"MainUIManager", "GalleryPanel", "ProducePanel", "OptionPanel"};
    // Tab 0 is already open, so it comes last; that way each tap changes the panel and starts a
    // tween.
    for (int tab : {1, 2, 3, 0}) {
        SCOPED_TRACE(tab);
        Tap(tabs[tab]);
        EXPECT_EQ(Ui(panels[tab]).localScale(), (engine::Vec2{0, 0})) << "the panel grows from nothing";
        AdvanceSeconds(0.25);
        EXPECT_EQ(Ui(panels[tab]).localScale(), (engine::Vec2{1, 1}));
        // The other three are checked too: exactly one panel is visible, and only its button is
        // not grey.
        for (int other = 0; other < 4; ++other) {
            EXPECT_EQ(Shown(panels[other]), other == tab) << panels[other];
            EXPECT_EQ(Ui(tabs[other]).GetComponent<engine::Image>()->grey, other != tab) << tabs[other];
        }
    }
    EXPECT_EQ(Played("button"), 4);
}

TEST_F(HomeTest, ThreeRewardsStepThroughAndTheThirdCloseHidesThePopUp) {
    TutorialDone();
    GameData::login_date = GameData::kSignInClosed;  // no sign-in to open after the last close
    MainSceneManager& screen = Open();
    // Queueing shows nothing yet; OpenReward presents the first entry, and a close moves on to the
    // next while one is left.
    screen.reward.Queue(Reward{"coin", 1000, nullptr});
    screen.reward.Queue(Reward{"auto", 100, nullptr});
    screen.reward.Queue(Reward{"mh", 1, nullptr});
    screen.OpenReward();
    EXPECT_EQ(Text("RewardPanel/award/text"), "x1000");
    const char* next[][2] = {{"x100", "自动选色工具"}, {"x1", "名画"}};
    for (const auto& [count, name] : next) {
        Tap("RewardPanel/btn_close_reward");
        EXPECT_EQ(Ui("RewardPanel/award").localScale(), (engine::Vec2{0, 0})) << "each opens with its own tween";
        AdvanceSeconds(0.4);
        EXPECT_TRUE(Shown("RewardPanel"));
        EXPECT_EQ(Text("RewardPanel/award/text"), count);
        EXPECT_EQ(Text("RewardPanel/award_name"), name);
    }
    // One sound for each reward presented; moving on by the close button plays it again.
    EXPECT_EQ(Played("reward"), 3);
    Tap("RewardPanel/btn_close_reward");
    // Closing the last one starts a tween, so the pop-up is still active right after the tap and
    // gone only once the time has passed.
    EXPECT_TRUE(Shown("RewardPanel")) << "it shrinks before it goes";
    AdvanceSeconds(0.3);
    EXPECT_FALSE(Shown("RewardPanel"));
}

TEST_F(HomeTest, FreeCoinsFromTheGalleryArePaidAndPresented) {
    TutorialDone();
    MainSceneManager& screen = Open();
    screen.OnGetCoin(250000);
    // 100 + 250000. The counter then reads 25 because 25.01 loses everything beyond a zero tenth.
    EXPECT_EQ(GameData::coin, 250100);
    EXPECT_EQ(Text("RewardPanel/award/text"), "x25万");
    EXPECT_EQ(Text("top/coin/coin_text"), "25万");
}

TEST_F(HomeTest, AJustUnlockedPictureShowsInGreyWithItsTransparentPixelsWhite) {
    engine::Bitmap picture(10, 20);
    std::vector<engine::Color> pixels(200, engine::Color::FromBytes(200, 100, 50));
    // The first and last of the 200 pixels are transparent, so both ends of the array are covered.
    pixels[0] = engine::Color::Clear();
    pixels[199] = engine::Color::Clear();
    picture.SetPixels(pixels);
    const auto grey = GreyTexture(picture);
    ASSERT_EQ(grey->width(), 10);
    ASSERT_EQ(grey->height(), 20);
    EXPECT_TRUE(grey->pointFilter);
    // The weighted sum of the three channels: (59.8 + 58.7 + 5.7) / 255, about 0.487. That is far
    // from white, so counting the white pixels below finds the transparent ones and no others.
    const float g = 0.299f * (200 / 255.f) + 0.587f * (100 / 255.f) + 0.114f * (50 / 255.f);
    int white = 0;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 10; ++x) {
            const engine::Color c = grey->GetPixel(x, y);
            if (c == engine::Color::White()) {
                ++white;
                continue;
            }
            EXPECT_FLOAT_EQ(c.r, g);
            EXPECT_FLOAT_EQ(c.b, g);
            EXPECT_EQ(c.a, 1);
        }
    }
    EXPECT_EQ(white, 2);
}

TEST_F(HomeTest, UnlockTextureOpensThePopUpWithTheGreyPictureAndCountOne) {
    TutorialDone();
    MainSceneManager& screen = Open();
    // ASSERT, because the checks that follow mean nothing if the picture was not found.
    ASSERT_TRUE(screen.UnlockTexture("Animals/", "animal_001"));
    EXPECT_TRUE(Shown("RewardPanel"));
    EXPECT_EQ(Text("RewardPanel/award/text"), "x1");
    EXPECT_EQ(Text("RewardPanel/award_name"), "");
    EXPECT_EQ(Played("reward"), 1);

    // A fresh screen has its pop-up closed again, so the last check can tell that the failed
    // unlock did not open it. It also replaces the one screen refers to, hence home() below.
    Open();
    engine::LogCapture log;
    EXPECT_FALSE(home().UnlockTexture("Animals/", "no_such_picture"));
    EXPECT_FALSE(Shown("RewardPanel"));
}

}  // namespace
}  // namespace home_test

namespace home_test {
namespace {

// Paid and marked paid in one commit: a failure between them must not pay the time twice.
TEST_F(HomeTest, TheOfflineClaimIsStoredWholeOrNotAtAll) {
    TutorialDone();
    HangPictureOfLevel(3);
    // Fixes the leaving time in the store, so that the clock set below always stands 600 seconds
    // later, worth 30 coins.
    engine::Prefs::SetInt("lougout_time", kNow);
    test::ExpectAllOrNothing(
        "offline claim",
        [this] {
            // The clock comes before the restart, which loads the progress, and the claim is only
            // tried once the panel is really up.
            engine::WallClock::SetFixedStart(kNow + 600);
            StartAsANewProcess();
            Open();
            ASSERT_TRUE(Shown("LogoutIncome"));
        },
        [this] { Tap("LogoutIncome/btn_get"); });
    // The fixed clock is global and would otherwise stay in force after this test.
    engine::WallClock::UseSystem();
}

}  // namespace
}  // namespace home_test
