/*
 * Drives the real executable headless through written scripts and judges each run by its exit
 * code, its error text, its stored preferences and the dumps it wrote. The runs a test makes
 * through Play share one data folder, so a later run starts on the progress the earlier one stored
 * and their order matters. Scripts name dump files in the test's scratch folder, and the checks
 * search those as plain text once the game has ended. The clock is an argument of the run, which
 * lets a test move on an hour or past midnight between two runs.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "scenario/GameProcess.h"
#include "scenario/TutorialScript.h"
#include "support/ScopedDataDir.h"

namespace {

// The start-up and home screens through the real executable, as a QA script drives them.
class HomeScenarioTest : public ::testing::Test {
protected:
    // Must stay above `data`, whose initialiser reads it: members are built in the order they are
    // declared.
    test::ScopedDataDir dir;
    const std::string data = (dir.path() / "data").string();

    // Runs one game to its end and leaves `data` in place, so a second call in the same test goes
    // on with the same player. `extra` is added after the fixed arguments. The default clock is
    // 2023-11-14 22:13:20 UTC.
    test::GameRun Play(const std::string& lines, std::vector<std::string> extra = {},
                       const char* clock = "1700000000") {
        const auto script = dir.path() / "script.txt";
        // The unnamed stream closes at the end of this statement, so the whole script is on disk
        // before the game starts reading it.
        std::ofstream(script) << lines;
        std::vector<std::string> args{"--headless", "--data-dir", data,       "--seed",       "1",
                                      "--clock",    clock,        "--script", script.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return test::RunGame(args, dir.path());
    }
    // A dump that was never written reads as empty text: a search for something present then
    // fails, while a search for something absent passes.
    std::string Dump(const char* name) const { return test::ReadFile(dir.path() / name); }
    // Starts the executable once more just to print the store. That run overwrites stdout.txt and
    // stderr.txt, but a GameRun returned earlier keeps its own copy of the text.
    std::string Prefs() const { return test::RunGame({"--print-prefs", "--data-dir", data}, dir.path()).out; }
    static long long Coins(const std::string& prefs) {
        std::smatch m;
        // Coins are stored as a quoted string, so `"coin": "300"` gives 300, and a store without
        // the key gives -1. The `re` delimiter is needed because the pattern itself contains `)"`,
        // which would end a plain raw string.
        return std::regex_search(prefs, m, std::regex(R"re("coin": "(-?\d+)")re")) ? std::stoll(m[1]) : -1;
    }
    // The tutorial's cells as a new player's first screen shows them, from a throw-away run.
    test::TutorialScript::Cells TutorialCells() {
        // The dump lies beside the probe's data folder, not in it, so it outlives the removal
        // below. The separate folder keeps `data` untouched, and the test's own first run is still
        // a first start.
        const auto dump = dir.path() / "probe.json";
        const auto script = dir.path() / "probe.txt";
        std::ofstream(script) << test::TutorialScript::kEnter << "dump " << dump.string() << "\n";
        const auto probe = (dir.path() / "probe").string();
        // ASSERT_EQ cannot be used in a function that returns a value. After a failure here the
        // function carries on, and the callers stop if the cells come back empty.
        EXPECT_EQ(test::RunGame({"--headless", "--data-dir", probe, "--script", script.string()}, dir.path()).exitCode,
                  0);
        std::filesystem::remove_all(probe);
        return test::TutorialScript::CellsOf(test::ReadFile(dump));
    }
    std::string DumpLine(const char* name) const { return "dump " + (dir.path() / name).string() + "\n"; }
};

TEST_F(HomeScenarioTest, AFirstStartShowsTheStartUpScreenForTwoSecondsThenHomeWithTheInvitation) {
    // The dumps fall on either side of the two seconds: one at 1.9, the other at 1.9 + 0.3 = 2.2.
    const auto run = Play("wait 1.9\n" + DumpLine("early.json") + "wait 0.3\n" + DumpLine("home.json"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(Dump("early.json").find("\"scene\": 0"), std::string::npos);
    EXPECT_NE(Dump("early.json").find("\"text\": \"像素涂色\""), std::string::npos);
    const std::string home = Dump("home.json");
    EXPECT_NE(home.find("\"scene\": 1"), std::string::npos);
    EXPECT_NE(home.find("MainSceneManager/TeachPanel/Button"), std::string::npos) << home;
    EXPECT_NE(home.find("MainSceneManager/bottom/btn_hl"), std::string::npos);
}

// The back key goes back one step at a time: a dialog on the board closes, the board goes
// home, a dialog at home closes, and home with nothing open asks before the game ends.
TEST_F(HomeScenarioTest, TheBackKeyGoesBackAStepAtATimeAndOnlyAConfirmedQuestionEndsTheGame) {
    const auto cells = TutorialCells();
    ASSERT_FALSE(cells.empty());
    // This run gets the tutorial and the sign-in out of the way, so that neither covers the
    // screens the next run steps through.
    const auto done = Play(test::TutorialScript::Skipping(cells, dir.path() / "panel.json", dir.path() / "home.json") +
                           "tapnode LoginAward/bg/btn_get_award\nwait 0.3\ntapnode btn_close_reward\nwait 0.5\n");
    ASSERT_EQ(done.exitCode, 0) << done.err;

    // Seven back presses: close the shop, leave the board, close the help, ask, dismiss the
    // question, ask again for the cancel button, and ask a last time for the confirm button. A
    // dump after each step shows its result.
    const auto run =
        Play("wait 0.5\ntapnode btn_gun/btn_add\nwait 0.6\n" + DumpLine("shop.json") +  //
                 "back\nwait 0.6\n" + DumpLine("shop_closed.json") +                    //
                 "back\nwait 0.5\n" + DumpLine("home.json") +                           //
                 "tapnode btn_ins\nwait 0.5\nback\nwait 0.5\n" + DumpLine("help_closed.json") + "back\nwait 0.5\n" +
                 DumpLine("asked.json") +                           //
                 "back\nwait 0.5\n" + DumpLine("cancelled.json") +  //
                 "back\nwait 0.5\ntapnode ConfirmDialog/box/btn_cancel\nwait 0.5\n" + DumpLine("stayed.json") +
                 "back\nwait 0.5\ntapnode ConfirmDialog/box/btn_confirm\nwait 0.5\n" + DumpLine("gone.json"),
             {"--open", "Animals/animal_001"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto shown = [this](const char* file, const char* what) {
        return Dump(file).find(what) != std::string::npos;
    };
    EXPECT_TRUE(shown("shop.json", "UI2DManager/BuyItemPanel/bg/btn_close"));
    EXPECT_FALSE(shown("shop_closed.json", "UI2DManager/BuyItemPanel")) << "the back key closed the tool shop";
    EXPECT_TRUE(shown("shop_closed.json", "\"scene\": 2")) << "and stayed on the board";
    EXPECT_TRUE(shown("home.json", "\"scene\": 1")) << "on the board it is the return button";
    // The press that left the board must not also raise the question that belongs to home.
    EXPECT_FALSE(shown("home.json", "ConfirmDialog"));
    EXPECT_FALSE(shown("help_closed.json", "MainSceneManager/InsPanel")) << "the help pages closed";
    EXPECT_FALSE(shown("help_closed.json", "ConfirmDialog"));
    EXPECT_TRUE(shown("asked.json", "\"text\": \"退出游戏？\"")) << Dump("asked.json");
    EXPECT_TRUE(shown("asked.json", "\"text\": \"确定\""));
    EXPECT_TRUE(shown("asked.json", "\"text\": \"取消\""));
    EXPECT_FALSE(shown("cancelled.json", "ConfirmDialog")) << "the back key answered 取消";
    EXPECT_FALSE(shown("stayed.json", "ConfirmDialog"));
    EXPECT_TRUE(shown("stayed.json", "\"scene\": 1"));
    // The dump comes after the confirm tap in the script, so a missing file shows that the game
    // ended before reaching that line. The exit code of 0 checked above rules out a crash.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "gone.json")) << "确定 ended the game";
    EXPECT_NE(run.err.find("quit"), std::string::npos);
}

// A new player's first hour, run by run: the tutorial (which hangs its face in the first
// frame), the sign-in, every tab, the settings; a picture and back; then an hour later the
// offline income, claimed.
TEST_F(HomeScenarioTest, AFirstPlayThroughTheTabsAndSettingsThenTheOfflineIncomeAnHourLater) {
    const auto cells = TutorialCells();
    ASSERT_FALSE(cells.empty());
    std::string lines = test::TutorialScript::Skipping(cells, dir.path() / "panel.json", dir.path() / "home.json");
    lines += "tapnode LoginAward/bg/btn_get_award\nwait 0.3\ntapnode btn_close_reward\nwait 0.5\n";
    for (const char* tab : {"btn_hc", "btn_cz", "btn_sz", "btn_hl"})
        lines += std::string("tapnode bottom/") + tab + "\nwait 0.3\n" + DumpLine((std::string(tab) + ".json").c_str());
    // The switches are tapped only after all four tabs are dumped, which means coming back to the
    // settings tab, as the loop ends on btn_hl.
    lines += "tapnode bottom/btn_sz\nwait 0.3\ntapnode btn_vibrate\ntapnode btn_audio\nwait 0.1\n";
    const auto first = Play(lines);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(Dump("home.json").find("TeachPanel"), std::string::npos) << "the invitation is gone";
    const std::pair<const char*, const char*> panels[] = {{"btn_hc.json", "MainSceneManager/GalleryPanel"},
                                                          {"btn_cz.json", "MainSceneManager/ProducePanel"},
                                                          {"btn_sz.json", "MainSceneManager/OptionPanel/BGM/btn_bgm"},
                                                          {"btn_hl.json", "MainSceneManager/MainUIManager"}};
    for (const auto& [file, path] : panels) {
        const std::string dump = Dump(file);
        EXPECT_NE(dump.find(path), std::string::npos) << file;
        // Checked in both directions: the vibrate switch has to be in the settings dump and in
        // none of the other three.
        EXPECT_EQ(dump.find("MainSceneManager/OptionPanel/Vibrate") != std::string::npos,
                  std::string(file) == "btn_sz.json")
            << "one panel at a time: " << file;
    }
    std::string prefs = Prefs();
    for (const char* stored : {"\"teach\": 1", "\"isVibrate\": 0", "\"isAudio\": 0", "\"login_index\": 2"})
        EXPECT_NE(prefs.find(stored), std::string::npos) << stored << " in " << prefs;
    // Looks for the absence of 0 rather than for a 1, so it also holds when the untouched music
    // setting was never stored.
    EXPECT_EQ(prefs.find("\"isBgm\": 0"), std::string::npos);
    const long long before = Coins(prefs);
    EXPECT_GE(before, 300) << "the sign-in's 200 coins, and what the face earned online";

    const auto back = Play("tapnode btn_return\nwait 0.2\n" + DumpLine("back.json"), {"--open", "Animals/animal_001"});
    ASSERT_EQ(back.exitCode, 0) << back.err;
    EXPECT_NE(Dump("back.json").find("\"scene\": 1"), std::string::npos);

    // The clock is 3600 seconds past the default one the two earlier runs used, on the same store:
    // the hour away that the offline income is paid for.
    const auto later = Play(
        "wait 2.5\n" + DumpLine("offline.json") + "tapnode LogoutIncome/btn_get\nwait 0.5\n" + DumpLine("claimed.json"),
        {}, "1700003600");
    ASSERT_EQ(later.exitCode, 0) << later.err;
    const std::string offline = Dump("offline.json");
    EXPECT_NE(offline.find("MainSceneManager/LogoutIncome/btn_get"), std::string::npos) << offline.substr(0, 2000);
    EXPECT_NE(Dump("claimed.json").find("\"text\": \"金币\""), std::string::npos);
    prefs = Prefs();
    EXPECT_NE(prefs.find("\"logout_time_length\": 0"), std::string::npos) << prefs;
    // A lower bound, four coins under the 59 that the message counts.
    EXPECT_GE(Coins(prefs), before + 55) << "59 whole minutes at the face's coin a minute: " << prefs;
}

// A run started before midnight whose player collects the sign-in after it: the next start
// that same day has nothing to collect.
TEST_F(HomeScenarioTest, ASignInCollectedJustAfterMidnightIsThatDaysCollection) {
    const auto cells = TutorialCells();
    ASSERT_FALSE(cells.empty());
    std::string lines = test::TutorialScript::Skipping(cells, dir.path() / "panel.json", dir.path() / "home.json");
    // From 23:50:00, 600 seconds reach midnight exactly, and the time the tutorial has already
    // taken puts the tap beyond it.
    lines += "wait 600\ntapnode LoginAward/bg/btn_get_award\nwait 0.3\ntapnode btn_close_reward\nwait 0.5\n";
    const auto night = Play(lines, {}, "1700005800");  // 2023-11-14 23:50 UTC
    ASSERT_EQ(night.exitCode, 0) << night.err;
    // home.json is dumped before the long wait, so it shows the sign-in as it stood on the old
    // day.
    ASSERT_NE(Dump("home.json").find("MainSceneManager/LoginAward/bg/btn_get_award"), std::string::npos)
        << "the sign-in was open before midnight";
    std::string prefs = Prefs();
    EXPECT_NE(prefs.find("\"login_index\": 2"), std::string::npos) << prefs;
    // The date is kept as a yyyymmdd number. It must be the day of the tap, the 15th, and not the
    // 14th on which the run started.
    EXPECT_NE(prefs.find("\"login_date\": 20231115"), std::string::npos) << prefs;

    const auto morning = Play("wait 2.5\n" + DumpLine("morning.json") +
                                  "tapnode LogoutIncome/btn_get\nwait 0.5\ntapnode btn_close_reward\nwait 0.5\n" +
                                  DumpLine("claimed.json"),
                              {}, "1700010000");  // 01:00 the same day
    ASSERT_EQ(morning.exitCode, 0) << morning.err;
    // Looks both before and after the offline income is claimed, since the sign-in could also turn
    // up once that dialog is out of the way.
    for (const char* dump : {"morning.json", "claimed.json"}) {
        EXPECT_EQ(Dump(dump).find("MainSceneManager/top/btn_login"), std::string::npos) << dump;
        EXPECT_EQ(Dump(dump).find("MainSceneManager/LoginAward"), std::string::npos) << dump;
    }
    EXPECT_NE(Prefs().find("\"login_index\": 2"), std::string::npos) << "nothing collected twice";
}

TEST_F(HomeScenarioTest, AFolderThatCannotHoldTheStoreIsToldOnceAndTheGamePlaysOn) {
    // A regular file takes the place of a parent folder, so no data folder can be created beneath
    // it. Play always passes `data`, which is why this test builds its own arguments.
    std::ofstream(dir.path() / "file") << "not a folder";
    const auto script = dir.path() / "script.txt";
    std::ofstream(script) << "wait 2.5\n" << DumpLine("home.json");
    const auto run = test::RunGame(
        {"--headless", "--data-dir", (dir.path() / "file" / "data").string(), "--script", script.string()}, dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string toast = "toast: 无法保存进度，本次游戏的进度不会保留";
    // If the toast is missing, `first` is npos and `first + 1` wraps round to 0. The second search
    // then covers the whole text and finds nothing, so only the check for presence fails.
    const size_t first = run.err.find(toast);
    EXPECT_NE(first, std::string::npos) << run.err;
    EXPECT_EQ(run.err.find(toast, first + 1), std::string::npos) << "told once";
    // The dump goes to the scratch folder, which can still be written, so it shows that the game
    // reached home without a store.
    EXPECT_NE(Dump("home.json").find("\"scene\": 1"), std::string::npos);
}

}  // namespace
