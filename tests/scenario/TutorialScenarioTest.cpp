/*
 * Plays the tutorial with scripts built from what the game itself reports. A test first probes the
 * opening steps in a throw-away data folder and reads the cells from the dump, then composes a
 * longer script and plays it from the beginning in the lasting data folder. The fixed seed and
 * clock keep the runs alike, which the probed positions and keys rely on. Results are read from
 * the dumps that the script writes and from preferences printed by a separate run.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "scenario/GameProcess.h"
#include "scenario/TutorialScript.h"
#include "support/ScopedDataDir.h"

namespace {

using test::TutorialScript;
using Cells = TutorialScript::Cells;
using Point = TutorialScript::Point;
constexpr const char* kEnter = TutorialScript::kEnter;

// The tutorial played through the real executable from a new player's home screen, as a
// QA script would: pinches, taps on cells and buttons, a hold-then-drag.
class TutorialScenarioTest : public ::testing::Test {
protected:
    test::ScopedDataDir dir;
    const std::string data = (dir.path() / "data").string();

    // The caller picks the data folder: `data` for the run whose preferences are checked later,
    // the probe folder for a trial that must leave no trace there.
    test::GameRun Play(const std::string& lines, const std::string& dataDir) {
        const auto script = dir.path() / "script.txt";
        std::ofstream(script) << lines;
        return test::RunGame(
            {"--headless", "--data-dir", dataDir, "--seed", "1", "--clock", "1700000000", "--script", script.string()},
            dir.path());
    }
    // A new run of the game prints the preferences, so the tests see what was stored on disk and
    // not what the played process held in memory.
    std::string Prefs() { return test::RunGame({"--print-prefs", "--data-dir", data}, dir.path()).out; }

    // Plays a script in a throw-away data folder and returns its last dump.
    std::string DumpAfter(const std::string& lines) {
        const auto dump = dir.path() / "probe.json";
        const auto run = Play(lines + "dump " + dump.string() + "\n", (dir.path() / "probe").string());
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // The dump lies beside the probe folder, not in it, and so outlives the removal. The next
        // probe then starts as a new player again.
        std::filesystem::remove_all(dir.path() / "probe");
        return test::ReadFile(dump);
    }

    // Fixes the two dump paths that ExpectFinished reads back.
    std::string ToTheEnd(const Cells& cells, const std::string& yellow) const {
        return TutorialScript::ToTheEnd(cells, yellow, dir.path() / "panel.json", dir.path() / "home.json");
    }

    // Needs a finished run of a script ending in ToTheEnd, played with `data` as its folder;
    // otherwise the dumps or the preferences are not there to be read.
    void ExpectFinished() {
        // The panel is dumped between the taps on btn_gallery and btn_return, so it shows the
        // state after the gallery tap.
        const std::string panel = test::ReadFile(dir.path() / "panel.json");
        EXPECT_NE(panel.find("\"text\": \"已展示\""), std::string::npos) << panel.substr(0, 1500);
        EXPECT_NE(panel.find("finished_panel/btn_return"), std::string::npos);
        const std::string home = test::ReadFile(dir.path() / "home.json");
        EXPECT_NE(home.find("\"scene\": 1"), std::string::npos);
        EXPECT_EQ(home.find("TeachPanel"), std::string::npos) << "the invitation is gone";
        const std::string prefs = Prefs();
        EXPECT_NE(prefs.find("\"teach\": 1"), std::string::npos) << prefs;
        EXPECT_NE(prefs.find("\"finished_list\": \"186\""), std::string::npos) << prefs;
        EXPECT_NE(prefs.find("\"gallery_show\": \"186,0,0,-1,"), std::string::npos) << prefs;
    }
};

TEST_F(TutorialScenarioTest, PlaysTheWholeTutorialWithPinchesTapsAndAHeldDrag) {
    const auto all = TutorialScript::CellsOf(DumpAfter(kEnter));
    ASSERT_EQ(TutorialScript::Keys(all, "z").size(), 8u);
    ASSERT_EQ(TutorialScript::Keys(all, "l_1").size(), 34u);
    // The first pinch goes from 200 to 500 and the second back from 500 to 200; between them the
    // eight z cells are tapped with c3 chosen.
    const std::string toYellow = std::string(kEnter) + "pinch 540 1000 200 500 0.3\nwait 0.6\ntapnode c3\n" +
                                 TutorialScript::TapAll(TutorialScript::Keys(all, "z"), 8) +
                                 "wait 2.5\npinch 540 1000 500 200 0.3\nwait 0.6\n" + "tapnode c2\n";
    // The drag needs screen positions, so they come from a probe stopped at the very moment the
    // drag begins, after both pinches. Taps go by node key, for which the first dump is enough.
    const auto atYellow = TutorialScript::CellsOf(DumpAfter(toYellow));
    ASSERT_TRUE(atYellow.at("l_1/4_17").lifted) << "the band to paint is above the mask";
    ASSERT_FALSE(atYellow.at("l/10_10").lifted);

    // Hold on the band's lowest row, then slide along it and along the row above: every
    // cell slid onto paints, until the fifteenth ends the step.
    std::ostringstream drag;
    // Row 17 gives at most 14 cells, x from 4 to 17, so the fifteenth can only come in row 18.
    // There x runs from 5 to 16, which leaves cells to spare.
    for (int row : {17, 18}) {
        const int from = row == 17 ? 4 : 5, to = row == 17 ? 17 : 16;
        const Point start = atYellow.at("l_1/" + std::to_string(from) + "_" + std::to_string(row)).centre;
        drag << "down " << start.x << " " << start.y << "\nwait 0.3\n";
        for (int x = from + 1; x <= to; ++x) {
            const Point p = atYellow.at("l_1/" + std::to_string(x) + "_" + std::to_string(row)).centre;
            drag << "move " << p.x << " " << p.y << "\n";
        }
        drag << "up\n";
    }
    // The yellow part is empty because the drag has already painted the band.
    const auto run = Play(toYellow + drag.str() + ToTheEnd(all, ""), data);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ExpectFinished();
}

TEST_F(TutorialScenarioTest, SkipsBothZoomsWithTheSkipButton) {
    const auto all = TutorialScript::CellsOf(DumpAfter(kEnter));
    const std::string toStepSix = TutorialScript::SkippingToStepSix(all);
    EXPECT_FALSE(TutorialScript::CellsOf(DumpAfter(toStepSix)).at("l_1/4_17").lifted)
        << "after the skip the band waits for the colour";
    // Fifteen taps do the work of the drag. The keys come from the first dump, and c2 is chosen
    // before any of them is tapped.
    const std::string yellow = "tapnode c2\n" + TutorialScript::TapAll(TutorialScript::Keys(all, "l_1"), 15);
    const auto run = Play(toStepSix + ToTheEnd(all, yellow), data);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ExpectFinished();
}

TEST_F(TutorialScenarioTest, TheBackKeyLeavesEarlyAndTheInvitationComesBack) {
    const auto home = dir.path() / "home.json";
    const auto after = dir.path() / "after.json";
    // Written after the tap on the confirm button, so this file appears only if the game is still
    // running by then; its absence proves the exit.
    const auto gone = dir.path() / "gone.json";
    const auto run = Play(std::string(kEnter) + "pinch 540 1000 200 500 0.3\nwait 0.6\nback\nwait 1\ndump " +
                              home.string() + "\nback\nwait 1\ndump " + after.string() +
                              "\ntapnode ConfirmDialog/box/btn_confirm\nwait 0.5\ndump " + gone.string() + "\n",
                          data);
    // Leaving through the dialog counts as a normal end, even with script lines still to play.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string dump = test::ReadFile(home);
    EXPECT_NE(dump.find("\"scene\": 1"), std::string::npos);
    EXPECT_NE(dump.find("MainSceneManager/TeachPanel/Button"), std::string::npos) << "offered again";
    // The search is for the quoted name alone, so the key must be missing altogether; a stored 0
    // would fail too.
    EXPECT_EQ(Prefs().find("\"teach\""), std::string::npos) << Prefs();
    // Over the invitation, which has no way to close, the back key asks to leave the game.
    const std::string asked = test::ReadFile(after);
    EXPECT_NE(asked.find("\"text\": \"退出游戏？\""), std::string::npos) << asked;
    EXPECT_NE(asked.find("MainSceneManager/TeachPanel/Button"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(gone)) << "确定 closes the game";
}

}  // namespace
