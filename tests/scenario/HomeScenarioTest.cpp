#include <gtest/gtest.h>

#include <fstream>

#include "scenario/GameProcess.h"
#include "support/ScopedDataDir.h"

namespace {

// The start-up and home screens through the real executable, as a QA script drives them.
class HomeScenarioTest : public ::testing::Test {
protected:
    test::ScopedDataDir dir;
    const std::string data = (dir.path() / "data").string();

    test::GameRun Play(const std::string& lines, std::vector<std::string> extra = {}, const char* clock = "1700000000") {
        const auto script = dir.path() / "script.txt";
        std::ofstream(script) << lines;
        std::vector<std::string> args{"--headless", "--data-dir", data, "--seed", "1", "--clock", clock,
                                      "--script", script.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return test::RunGame(args, dir.path());
    }
    std::string Dump(const char* name) const { return test::ReadFile(dir.path() / name); }
    std::string DumpLine(const char* name) const { return "dump " + (dir.path() / name).string() + "\n"; }
};

TEST_F(HomeScenarioTest, AFirstStartShowsTheStartUpScreenForTwoSecondsThenHomeWithTheInvitation) {
    const auto run = Play("wait 1.9\n" + DumpLine("early.json") + "wait 0.3\n" + DumpLine("home.json"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(Dump("early.json").find("\"scene\": 0"), std::string::npos);
    EXPECT_NE(Dump("early.json").find("\"text\": \"像素涂色\""), std::string::npos);
    const std::string home = Dump("home.json");
    EXPECT_NE(home.find("\"scene\": 1"), std::string::npos);
    EXPECT_NE(home.find("MainSceneManager/TeachPanel/Button"), std::string::npos) << home;
    EXPECT_NE(home.find("MainSceneManager/bottom/btn_hl"), std::string::npos);
}

TEST_F(HomeScenarioTest, TheBoardsReturnLeadsHomeAndTheBackKeyThereCloses) {
    const auto run = Play("tapnode btn_return\nwait 0.2\n" + DumpLine("home.json") + "back\nwait 0.5\n" +
                              DumpLine("after_back.json"),
                          {"--open", "Animals/animal_001"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(Dump("home.json").find("\"scene\": 1"), std::string::npos);
    EXPECT_NE(run.err.find("quit"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "after_back.json")) << "the game closed at the back key";
}

TEST_F(HomeScenarioTest, AFolderThatCannotHoldTheStoreIsToldOnceAndTheGamePlaysOn) {
    std::ofstream(dir.path() / "file") << "not a folder";
    const auto script = dir.path() / "script.txt";
    std::ofstream(script) << "wait 2.5\n" << DumpLine("home.json");
    const auto run = test::RunGame(
        {"--headless", "--data-dir", (dir.path() / "file" / "data").string(), "--script", script.string()}, dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string toast = "toast: 无法保存进度，本次游戏的进度不会保留";
    const size_t first = run.err.find(toast);
    EXPECT_NE(first, std::string::npos) << run.err;
    EXPECT_EQ(run.err.find(toast, first + 1), std::string::npos) << "told once";
    EXPECT_NE(Dump("home.json").find("\"scene\": 1"), std::string::npos);
}

}  // namespace
