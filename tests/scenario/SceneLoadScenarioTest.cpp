/*
 * Runs the game on damaged layouts and checks its exit code, its error output and the screen the
 * player ends on. Each test edits one layout in a private copy of the assets and then plays a
 * short script. Replace has to come before Play, because the game works from the files as they are
 * when it starts.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "scenario/GameProcess.h"
#include "support/ScopedDataDir.h"

namespace {

namespace fs = std::filesystem;

// The game on a copy of the assets in which one layout has been broken.
class SceneLoadScenarioTest : public ::testing::Test {
protected:
    // Declared ahead of `assets`, whose initialiser calls dir.path(); members are initialised in
    // the order of declaration.
    test::ScopedDataDir dir;
    const fs::path assets = dir.path() / "assets";

    void SetUp() override { fs::copy(ASSETS_DIR, assets, fs::copy_options::recursive); }

    void Replace(const std::string& layout, const std::string& from, const std::string& to) {
        const fs::path file = assets / "layouts" / (layout + ".xml");
        std::string text = test::ReadFile(file);
        // Only the first match is replaced. A text that does not occur in the layout fails the
        // test, so a layout edited later cannot quietly turn the case into a run on intact assets.
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }

    test::GameRun Play(const std::string& lines, std::vector<std::string> extra = {}) {
        const auto script = dir.path() / "script.txt";
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the script before the game is started.
        std::ofstream(script) << lines;
        std::vector<std::string> args{
            "--headless", "--assets",     assets.string(), "--data-dir", (dir.path() / "data").string(),
            "--script",   script.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return test::RunGame(args, dir.path());
    }
};

TEST_F(SceneLoadScenarioTest, AFirstSceneThatCannotLoadExitsOneWithTheReason) {
    // UI2DManager stays in the layout while the component it needs is taken out, so the reason
    // must name both.
    Replace("board", "<component type=\"Scene2DManager\"/>", "");
    const auto run = Play("wait 0.1\n", {"--open", "Animals/animal_001"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("cannot open scene 2: layouts/board.xml:"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(": UI2DManager on UI2DManager needs Scene2DManager somewhere in the scene"),
              std::string::npos)
        << run.err;
}

TEST_F(SceneLoadScenarioTest, AScreenThatCannotLoadGivesWayToTheHomeScreen) {
    // TeachManager itself stays whole; the unknown component in front of it is enough to make the
    // screen fail. The run must still exit with 0, since home can be shown.
    Replace("teach", "<component type=\"TeachManager\"",
            "<component type=\"NoSuchScreen\"/><component type=\"TeachManager\"");
    const auto dump = dir.path() / "home.json";
    const auto run = Play("wait 2.5\ntapnode TeachPanel/Button\nwait 0.5\ndump " + dump.string() + "\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("unknown component 'NoSuchScreen'"), std::string::npos) << run.err;
    const std::string home = test::ReadFile(dump);
    EXPECT_NE(home.find("\"scene\": 1"), std::string::npos) << home.substr(0, 300);
    EXPECT_NE(home.find("MainSceneManager/TeachPanel/Button"), std::string::npos) << "the invitation is offered again";
}

TEST_F(SceneLoadScenarioTest, WhenNotEvenTheHomeScreenCanBeShownTheGameStopsWithOne) {
    // Home is both the first screen and the one a failed screen gives way to, so breaking it
    // leaves nothing to fall back on.
    Replace("home", "<component type=\"MainSceneManager\"/>", "<component type=\"NoSuchScreen\"/>");
    const auto run = Play("wait 2.5\ntapnode TeachPanel/Button\n");
    EXPECT_EQ(run.exitCode, 1) << "never left on an empty screen";
    EXPECT_NE(run.err.find("unknown component 'NoSuchScreen'"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("no scene can be shown; the game stops"), std::string::npos) << run.err;
}

}  // namespace
