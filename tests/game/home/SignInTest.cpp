/*
 * Plays the daily sign-in through the home screen and compares what the player reads with GameData
 * and Prefs. A test finishes the tutorial, may seed a day with DueDay, opens the screen, then taps
 * through Collect and NextReward. Seeding has to come before Open, because the panel is expected
 * to be up as soon as the screen is. GameData, Prefs and MainSceneManager::isOpenLoginAward
 * outlive a screen, so tests that play a second run, or several cases, put them back by hand.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "HomeFixture.h"
#include "engine/core/Time.h"
#include "engine/image/Color.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "game/core/GameData.h"
#include "support/AllOrNothing.h"

namespace home_test {
namespace {

using engine::AdvanceSeconds;

constexpr int kDay = 86400;

class SignInTest : public HomeTest {
protected:
    // Day `day` is due: the earlier ones were collected on earlier dates.
    static void DueDay(int day) {
        GameData::IintGame();
        // Both keys are written after IintGame, so anything it stores under them is replaced, and
        // before StartAsANewProcess, so the next run begins with them. Day 1 has no earlier
        // collection and gets date 0; later days get 20231101, a past date in yyyymmdd form.
        engine::Prefs::SetInt("login_index", day);
        engine::Prefs::SetInt("login_date", day > 1 ? 20231101 : 0);
        StartAsANewProcess();
    }
    // The 0.3 seconds let the sign-in panel go and the reward pop-up fill in, which the callers
    // check next.
    void Collect() {
        Tap("LoginAward/bg/btn_get_award");
        AdvanceSeconds(0.3);
    }
    // Joins amount and name, so "x200" and "金币" read "x200 金币". This name hides HomeTest::Shown,
    // so visibility checks here need the HomeTest:: prefix.
    std::string Shown() const { return Text("RewardPanel/award/text") + " " + Text("RewardPanel/award_name"); }
    // Closes the reward pop-up. When more rewards are waiting, as on day 7, the next one is up
    // after the 0.4 seconds; otherwise nothing follows.
    void NextReward() {
        Tap("RewardPanel/btn_close_reward");
        AdvanceSeconds(0.4);
    }
};

TEST_F(SignInTest, AFreshPlayerAfterTheTutorialGetsThePanelAndTwoHundredCoins) {
    TutorialDone();
    Open();
    EXPECT_TRUE(HomeTest::Shown("LoginAward")) << "it opens by itself";
    EXPECT_TRUE(HomeTest::Shown("top/btn_login"));
    EXPECT_EQ(Text("LoginAward/bg/day_1/Text"), "x 200");
    EXPECT_EQ(Text("LoginAward/bg/day_7/text_1"), "x1000");
    // Pure green marks the cell that is due; the next day's cell must differ.
    EXPECT_EQ(Ui("LoginAward/bg/day_1").GetComponent<engine::Image>()->color, engine::Color(0, 1, 0, 1));
    EXPECT_NE(Ui("LoginAward/bg/day_2").GetComponent<engine::Image>()->color, engine::Color(0, 1, 0, 1));
    // The flag drops once the panel has opened by itself. Tests that want it to open again in a
    // later run set it back to true.
    EXPECT_FALSE(MainSceneManager::isOpenLoginAward);

    Collect();
    // A new player starts with 100 coins, so 100 + 200 = 300.
    EXPECT_EQ(GameData::coin, 300);
    EXPECT_EQ(Shown(), "x200 金币");
    EXPECT_FALSE(HomeTest::Shown("LoginAward"));
    EXPECT_FALSE(HomeTest::Shown("top/btn_login"));
    EXPECT_EQ(GameData::login_index, 2);
    EXPECT_EQ(GameData::login_date, GameData::today);
    NextReward();
    EXPECT_FALSE(HomeTest::Shown("LoginAward")) << "collected: nothing due until tomorrow";
}

TEST_F(SignInTest, EachDayGrantsWhatItsCellSays) {
    // The numbers are totals after collecting, not gains. The start is 100 coins, 5 guns and 20
    // autos, so day 2 gives 5 + 3 = 8 guns and day 5 gives 20 + 50 = 70 autos.
    struct Case {
        int day;
        const char* shown;
        std::int64_t coins;
        int guns;
        int autos;
    };
    for (const Case& c : {Case{2, "x3 填充工具", 100, 8, 20}, Case{4, "x500 金币", 600, 5, 20},
                          Case{5, "x50 自动选色工具", 100, 5, 70}, Case{6, "x1000 金币", 1100, 5, 20}}) {
        SCOPED_TRACE(c.day);
        // The cases share one fixture, so without this wipe the totals and the stored day of one
        // case would run into the next.
        engine::Prefs::DeleteAll();
        GameData::ResetForTesting();
        MainSceneManager::isOpenLoginAward = true;  // each case a process of its own
        TutorialDone();
        DueDay(c.day);
        Open();
        Collect();
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(GameData::coin, c.coins);
        EXPECT_EQ(GameData::gun_count, c.guns);
        EXPECT_EQ(GameData::auto_count, c.autos);
        EXPECT_EQ(GameData::login_index, c.day + 1);
    }
}

TEST_F(SignInTest, DayThreeOpensOnlyThePaintingsNotYetOpened) {
    TutorialDone();
    engine::Prefs::SetString("painting_001", "3,4:5,6:");
    DueDay(3);
    Open();
    Collect();
    EXPECT_EQ(Shown(), "x1 名画");
    EXPECT_EQ(engine::Prefs::GetString("painting_001"), "3,4:5,6:") << "its progress is kept";
    EXPECT_TRUE(engine::Prefs::HasKey("painting_002"));
    // The fallback "absent" comes back when there is no entry, which tells a stored value from a
    // missing key.
    EXPECT_EQ(engine::Prefs::GetString("painting_002", "absent"), "");
}

TEST_F(SignInTest, DaySevenShowsThreeRewardsInTurnAndClosesTheOffer) {
    TutorialDone();
    engine::Prefs::SetString("painting_001", "");  // opened on day 3
    engine::Prefs::SetString("painting_002", "");
    DueDay(7);
    Open();
    Collect();
    EXPECT_EQ(Shown(), "x1000 金币");
    NextReward();
    EXPECT_EQ(Shown(), "x100 自动选色工具");
    NextReward();
    EXPECT_EQ(Shown(), "x1 名画");
    EXPECT_EQ(engine::Prefs::GetString("painting_003", "absent"), "") << "the first painting still locked opens";
    EXPECT_FALSE(engine::Prefs::HasKey("painting_005")) << "and only that one";
    EXPECT_EQ(GameData::coin, 1100);
    EXPECT_EQ(GameData::auto_count, 120);
    // This is later than any real yyyymmdd date, so no later day can make the sign-in due again.
    // The second run, 30 days on, proves it.
    EXPECT_EQ(GameData::login_date, 99999999);
    EXPECT_EQ(engine::Prefs::GetInt("login_date"), 99999999);

    engine::WallClock::SetFixedStart(engine::WallClock::Now() + 30 * kDay);
    StartAsANewProcess();
    // With the flag still down the panel would stay shut for that reason alone, and the check
    // below would say nothing about the date.
    MainSceneManager::isOpenLoginAward = true;
    Open();
    EXPECT_FALSE(HomeTest::Shown("LoginAward"));
    EXPECT_FALSE(HomeTest::Shown("top/btn_login"));
}

TEST_F(SignInTest, DaySevenPaysAPaintingsPriceWhenEveryPaintingIsOpen) {
    TutorialDone();
    for (int n = 1; n <= 17; ++n) {  // the whole paintings category
        char name[16];
        std::snprintf(name, sizeof name, "painting_%03d", n);
        engine::Prefs::SetString(name, "");
    }
    // This has to follow the loop, which would otherwise overwrite the progress.
    engine::Prefs::SetString("painting_013", "1,2:");  // being coloured
    DueDay(7);
    Open();
    Collect();
    NextReward();
    NextReward();
    EXPECT_EQ(Shown(), "x5000 金币") << "a level-5 painting's price instead of the painting";
    // 100 at the start, 1000 from the first reward and 5000 in place of the painting.
    EXPECT_EQ(GameData::coin, 6100);
    EXPECT_EQ(engine::Prefs::GetString("coin"), "6100");
    EXPECT_EQ(engine::Prefs::GetString("painting_013"), "1,2:");
}

TEST_F(SignInTest, ARunThatCollectsAfterMidnightHasCollectedForTheNewDay) {
    constexpr double kMidnight = 1'700'006'400;  // 2023-11-15 00:00:00 UTC
    // The run starts at 23:59:00 on the 14th, and the 120 seconds below carry it to just after
    // midnight on the 15th.
    engine::WallClock::SetFixedStart(kMidnight - 60);
    TutorialDone();
    Open();
    ASSERT_TRUE(HomeTest::Shown("LoginAward")) << "due on the 14th";
    AdvanceSeconds(120);  // the player reads the panel across midnight
    Collect();
    // The date is that of the tap, not of the opening. Had the 14th been stored, the restart below
    // would offer a second reward on the 15th.
    EXPECT_EQ(GameData::login_date, 20231115);
    EXPECT_EQ(engine::Prefs::GetInt("login_date"), 20231115);

    StartAsANewProcess();  // later that same day
    MainSceneManager::isOpenLoginAward = true;
    Open();
    EXPECT_FALSE(HomeTest::Shown("LoginAward")) << "one collection per calendar day";
    EXPECT_FALSE(HomeTest::Shown("top/btn_login"));
}

TEST_F(SignInTest, MissedDaysWaitAndAClosedPanelDoesNotOpenByItselfAgain) {
    TutorialDone();
    DueDay(2);
    Open();
    ASSERT_TRUE(HomeTest::Shown("LoginAward"));
    Tap("LoginAward/bg/btn_close_login");
    AdvanceSeconds(0.3);
    EXPECT_FALSE(HomeTest::Shown("LoginAward"));

    // isOpenLoginAward is left as the first Open set it, which is what makes this the same
    // process.
    Open();  // back from a picture, same process
    EXPECT_FALSE(HomeTest::Shown("LoginAward"));
    EXPECT_TRUE(HomeTest::Shown("top/btn_login")) << "the button still offers it";
    Tap("top/btn_login");
    AdvanceSeconds(0.3);
    EXPECT_TRUE(HomeTest::Shown("LoginAward"));
    Collect();
    EXPECT_EQ(Shown(), "x3 填充工具") << "day 2 after the missed days, nothing skipped";
}

TEST_F(SignInTest, AfterTheOfflineIncomeIsClaimedTheSignInOpensWhenThePopUpCloses) {
    TutorialDone();
    HangPictureOfLevel(3);
    LeftFor(600);
    Open();
    EXPECT_FALSE(HomeTest::Shown("LoginAward"));
    Tap("LogoutIncome/btn_get");
    AdvanceSeconds(0.3);
    // This closes the pop-up of the claimed income, not of a sign-in reward; the sign-in panel
    // waits for that.
    NextReward();
    EXPECT_TRUE(HomeTest::Shown("LoginAward"));
}

}  // namespace
}  // namespace home_test

namespace home_test {
namespace {

// The day's reward and the move to the next day are one commit: a failure between them must
// neither lose the reward nor let it be collected twice.
TEST_F(SignInTest, EachDayIsStoredWholeOrNotAtAll) {
    TutorialDone();
    engine::Prefs::SetString("painting_001", "3,4:");
    for (int day = 1; day <= 7; ++day) {
        // Seeds the day afresh each round, so a day does not depend on how the round before it
        // ended.
        DueDay(day);
        test::ExpectAllOrNothing(
            "sign-in day " + std::to_string(day),
            [] {
                MainSceneManager::isOpenLoginAward = true;
                StartAsANewProcess();
            },
            [this] {
                Open();
                Tap("LoginAward/bg/btn_get_award");
            });
    }
}

}  // namespace
}  // namespace home_test
