#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>

#include "engine/storage/Prefs.h"
#include "scenario/GameProcess.h"
#include "support/ScopedDataDir.h"

namespace {

// The gallery's money through the real executable, over three runs of the game as a player
// would make them: finish a picture and hang it, watch it earn while the game runs, come
// back an hour later to the offline income, then spend it on a frame and a gallery level.
class GalleryScenarioTest : public ::testing::Test {
protected:
    test::ScopedDataDir dir;
    const std::string data = (dir.path() / "data").string();
    static constexpr long kStart = 1700000000;

    test::GameRun Play(const std::string& lines, long clock, std::vector<std::string> extra = {}) {
        const auto script = dir.path() / "script.txt";
        std::ofstream(script) << lines;
        std::vector<std::string> args{"--headless", "--data-dir",          data,       "--seed",       "1",
                                      "--clock",    std::to_string(clock), "--script", script.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return test::RunGame(args, dir.path());
    }
    std::string Prefs() { return test::RunGame({"--print-prefs", "--data-dir", data}, dir.path()).out; }
    static long Number(const std::string& prefs, const std::string& key) {
        std::smatch m;
        if (!std::regex_search(prefs, m, std::regex("\"" + key + "\": \"?(-?\\d+)\"?"))) return -1;
        return std::stol(m[1]);
    }
    static std::string Text(const std::string& prefs, const std::string& key) {
        std::smatch m;
        return std::regex_search(prefs, m, std::regex("\"" + key + "\": \"([^\"]*)\"")) ? m[1].str() : "(absent)";
    }
    // What the player settles once, outside this flow: the tutorial is done.
    void FinishTutorial() {
        engine::Prefs::Open(std::filesystem::path(data) / "prefs.db");
        engine::Prefs::SetInt("teach", 1);
        engine::Prefs::Close();
    }
};

TEST_F(GalleryScenarioTest, HangAPictureEarnOnlineAndOfflineThenBuyAFrameAndALevel) {
    // Food/food_001 is picture 21, of level 1: 10 coins a minute online, 1 offline.
    const auto finished = Play("tapnode btn_test_auto\nwait 15\ntapnode finished_panel/btn_gallery\nwait 0.5\n", kStart,
                               {"--open", "Food/food_001", "--dev"});
    ASSERT_EQ(finished.exitCode, 0) << finished.err;
    const std::string hung = Prefs();
    EXPECT_EQ(Text(hung, "finished_list"), "21");
    EXPECT_EQ(Text(hung, "gallery_show").substr(0, 9), "21,0,0,-1");
    FinishTutorial();

    // Ten ticks of a minute's play pay one minute of online income.
    const auto dump = dir.path() / "gallery.json";
    const auto earning =
        Play("wait 2.5\ntapnode btn_close_login\nwait 0.5\ntapnode btn_hc\nwait 60\ndump " + dump.string() + "\n",
             kStart + 20);
    ASSERT_EQ(earning.exitCode, 0) << earning.err;
    const std::string earned = Prefs();
    EXPECT_EQ(Number(earned, "coin") - Number(hung, "coin"), 10) << earned;
    const std::string shown = test::ReadFile(dump);
    EXPECT_NE(shown.find("GalleryPanel/wall_one/frame_1/icon"), std::string::npos)
        << "the picture hangs in the first frame";
    EXPECT_NE(shown.find("\"path\": \"MainSceneManager/GalleryPanel/coin/online/text\", \"rect\""), std::string::npos);
    EXPECT_NE(shown.find("\"text\": \"10\""), std::string::npos) << "the coins earned online in this run";
    EXPECT_NE(shown.find("\"text\": \"10/分钟\""), std::string::npos);

    // An hour later the offline income waits; then a day of online income from the video
    // pays for the first frame and the second gallery level.
    const long later = Number(earned, "lougout_time") + 3600;
    const long offline = (Number(earned, "logout_time_length") + 3600) / 60;
    const auto spending = Play(
        "wait 2.5\n"
        "tapnode LogoutIncome/btn_get\nwait 0.5\ntapnode btn_close_reward\nwait 0.5\ntapnode btn_close_login\nwait "
        "0.5\n"
        "tapnode btn_hc\nwait 0.5\n"
        "tapnode btn_get_coin\nwait 0.5\ntapnode coin_panel/Image/btn_get\nwait 1\ntapnode btn_close_reward\nwait 0.5\n"
        "tapnode wall_one/frame_4\nwait 0.5\ntapnode lock_panel/Image/btn_unlock\nwait 0.6\ntapnode "
        "btn_close_lock\nwait 0.5\n"
        "tapnode GalleryPanel/right\nwait 1\ntapnode unlock_two/Button\nwait 0.5\ntapnode "
        "lock_panel/Image/btn_unlock\nwait 0.6\n",
        later, {"--services", "activity"});
    ASSERT_EQ(spending.exitCode, 0) << spending.err;
    const std::string spent = Prefs();
    const long expected = Number(earned, "coin") + offline + 10 * 1440 - 500 - 3000;
    EXPECT_GE(Number(spent, "coin") - expected, 0) << spent;
    EXPECT_LE(Number(spent, "coin") - expected, 3) << "only a few online ticks besides: " << spent;
    EXPECT_EQ(Number(spent, "logout_time_length"), 0) << "the offline income is paid";
    EXPECT_EQ(Number(spent, "gallery_unlock_count"), 2);
    EXPECT_EQ(Number(spent, "gallery_level"), 2);
    EXPECT_EQ(Text(spent, "gallery_show").substr(0, 35), "21,0,0,0,-1,-1,-1,-1,-1,0,0,0,-1,-1");
    EXPECT_EQ(Text(spent, "animal_013"), "") << "the level's award picture is open";
}

}  // namespace

namespace {

// Times are whole 64-bit seconds from the clock to the store and back: a gallery left before
// 2038 and opened after it, then in 2100, counts exactly the time it was away.
TEST_F(GalleryScenarioTest, OfflineTimeAcross2038AndIn2100IsCountedExactly) {
    engine::Prefs::Open(std::filesystem::path(data) / "prefs.db");
    engine::Prefs::SetInt("20200309A", 0);
    engine::Prefs::SetInt("teach", 1);
    engine::Prefs::SetInt("login_date", 99999999);
    std::string slots = "21,0,0";  // Food/food_001: 1 coin a minute offline
    for (int i = 3; i < 90; ++i) slots += ",-1";
    engine::Prefs::SetString("gallery_show", slots);
    engine::Prefs::Close();

    const long before2038 = 2147483000, after2038 = 2147484800, in2100 = 4102444800;
    ASSERT_EQ(Play("wait 7\n", before2038).exitCode, 0);  // one tick marks the game running at +6
    ASSERT_EQ(Play("wait 2.5\n", after2038).exitCode, 0);
    const std::string crossed = Prefs();
    EXPECT_EQ(Number(crossed, "logout_time_length"), after2038 - (before2038 + 6)) << crossed;
    EXPECT_EQ(Number(crossed, "lougout_time"), after2038);

    const auto claimed = Play("wait 2.5\ntapnode LogoutIncome/btn_get\nwait 0.5\n", in2100);
    ASSERT_EQ(claimed.exitCode, 0) << claimed.err;
    const std::string paid = Prefs();
    const long away = after2038 - (before2038 + 6) + (in2100 - after2038);
    EXPECT_EQ(Number(paid, "coin") - Number(crossed, "coin"), away / 60) << paid;
    EXPECT_EQ(Number(paid, "logout_time_length"), 0);
    EXPECT_GE(Number(paid, "lougout_time"), in2100);
}

}  // namespace
