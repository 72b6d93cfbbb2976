#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "scenario/GameProcess.h"
#include "support/ScopedDataDir.h"

namespace {

// A window draws only the frames that change what is shown; a headless run draws none but its
// shots. The same script, played both ways, must come out the same to the byte: leaving still
// frames undrawn changes no game time, no routine and nothing the game does.
TEST(StillScreenScenarioTest, AScriptInAWindowGivesTheSameShotsAndDumpsAsHeadless) {
    test::ScopedDataDir dir;
    const std::string steps[] = {
        "wait 2.5",        "shot home.png",  "dump home.json", "tapnode TeachPanel/Button",
        "wait 2",          "shot teach.png", "tap 540 1100",   "wait 1",
        "dump teach.json", "wait 3",         "shot later.png",
    };
    std::vector<std::string> files;
    for (const char* mode : {"headless", "window"}) {
        const auto folder = dir.path() / mode;
        std::filesystem::create_directories(folder);
        std::ofstream script(folder / "script.txt");
        for (const std::string& step : steps) {
            const bool writes = step.rfind("shot ", 0) == 0 || step.rfind("dump ", 0) == 0;
            script << (writes ? step.substr(0, 5) + (folder / step.substr(5)).string() : step) << "\n";
        }
        script.close();
        std::vector<std::string> args{
            "--data-dir", (folder / "data").string(),      "--seed", "1", "--clock", "1700000000",
            "--script",   (folder / "script.txt").string()};
        const bool headless = std::string(mode) == "headless";
        if (headless) args.insert(args.begin(), "--headless");
        // Under the leak checker, SDL's dummy window leaves its framebuffer behind.
        if (!headless) ::setenv("LSAN_OPTIONS", "suppressions=" TESTS_DIR "/scenario/sdl-window.supp", 1);
        const auto run = test::RunGame(args, folder);
        ::unsetenv("LSAN_OPTIONS");
        ASSERT_EQ(run.exitCode, 0) << mode << ": " << run.err;
    }
    for (const char* file : {"home.png", "home.json", "teach.png", "teach.json", "later.png"}) {
        const std::string headless = test::ReadFile(dir.path() / "headless" / file);
        ASSERT_FALSE(headless.empty()) << file;
        EXPECT_TRUE(headless == test::ReadFile(dir.path() / "window" / file)) << file << " differs";
    }
}

}  // namespace
