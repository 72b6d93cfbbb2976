/*
 * Runs the game as a child process from a command line and judges it from outside, by exit code,
 * captured output and the files it leaves behind. The fixture owns a scratch folder that holds the
 * script, the pictures the tests make and the game's data folder. Script tests write their lines
 * to a file there and launch the game on it, while command-line tests build the argument list
 * themselves. Runs within one test share that data folder, so a later launch sees what an earlier
 * one stored.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/image/Bitmap.h"
#include "scenario/GameProcess.h"
#include "support/ScopedDataDir.h"

namespace {

// GoogleTest builds a new fixture for each test, so stored state never passes from one test to
// another.
class AutomationScenarioTest : public ::testing::Test {
protected:
    test::ScopedDataDir dir;

    // The seed and clock are fixed so that runs are repeatable. Each call overwrites script.txt
    // but keeps the data folder.
    test::GameRun Script(const std::string& lines, std::vector<std::string> extra = {}) {
        const auto script = dir.path() / "script.txt";
        // The stream is a temporary that closes at the end of this statement, so the lines are on
        // disk before the game starts.
        std::ofstream(script) << lines;
        std::vector<std::string> args{"--headless", "--data-dir", (dir.path() / "data").string(),
                                      "--seed",     "1",          "--clock",
                                      "1700000000", "--script",   script.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return test::RunGame(args, dir.path());
    }
};

TEST_F(AutomationScenarioTest, TapANodeThenShotAndDump) {
    const auto shot = dir.path() / "home.png";
    const auto dump = dir.path() / "home.json";
    // The start-up screen gives way to the home screen, which invites a new player to the tutorial.
    const auto run = Script("wait 2.5\nshot " + shot.string() + "\ndump " + dump.string() + "\n");
    // Fatal, because the dump and the screenshot read below only mean something after a successful
    // run.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string json = test::ReadFile(dump);
    EXPECT_NE(json.find("\"scene\": 1"), std::string::npos);
    // The rectangle is x, y, width, height, so its centre is 280 + 520 / 2 = 540 and 590 + 140 / 2
    // = 660, the pixel sampled below. Moving the button means changing both places.
    EXPECT_NE(json.find("{\"path\": \"MainSceneManager/TeachPanel/Button\", \"rect\": [280, 590, 520, 140]}"),
              std::string::npos)
        << json;

    auto image = engine::Bitmap::LoadFile(shot);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 1080);
    EXPECT_EQ(image->height(), 1920);
    // The middle of the invitation's button, in its flat teal.
    const engine::Color c = image->GetPixel(540, 660);
    // The bytes are compared exactly, with no tolerance for blending or shading at this point.
    EXPECT_EQ(engine::Color::ToByte(c.r), 0x2E);
    EXPECT_EQ(engine::Color::ToByte(c.g), 0xC4);
    EXPECT_EQ(engine::Color::ToByte(c.b), 0xB6);
}

TEST_F(AutomationScenarioTest, BadLinesExitTwoWithTheLineNumber) {
    struct Case {
        const char* script;
        // Looked for as a substring of the error output, so a case may give only the start of a
        // message.
        const char* message;
    };
    for (const Case& c :
         {Case{"wait 0.1\nfly 1 2\n", "line 2: unknown command 'fly'"}, Case{"tap 10\n", "line 1: expected 'tap X Y'"},
          Case{"wait 1\n\ntapnode no/such/node\n", "line 3: no active node ends with no/such/node"},
          Case{"frames 1e10\n", "line 1: expected 'frames N' with a whole number of frames from 0 to 5184000"},
          Case{"frames 2147483648\n", "line 1: expected 'frames N' with a whole number of frames"},
          Case{"frames 2.5\n", "line 1: expected 'frames N' with a whole number of frames"},
          Case{"wait 1e9\n", "line 1: expected 'wait SECONDS' with seconds from 0 to 86400"},
          Case{"wait -1\n", "line 1: expected 'wait SECONDS' with seconds from 0 to 86400"},
          Case{"wait nan\n", "line 1: expected 'wait SECONDS' with a finite number"},
          Case{"tap inf 5\n", "line 1: expected 'tap X Y' with a finite number"},
          Case{"tap 1e300 5\n", "line 1: expected 'tap X Y' with logical pixels within 1000000"},
          Case{"drag 0 0 1 1 1e6\n", "line 1: expected 'drag X1 Y1 X2 Y2 SECONDS' with seconds"},
          Case{"up now\n", "line 1: expected 'up'"},
          Case{"shot /dev/full\n", "line 1: cannot write screenshot /dev/full"},
          Case{"dump /dev/full\n", "line 1: cannot write dump /dev/full"},
          Case{"shot /no/such/folder/a.png\n", "line 1: cannot write screenshot"}}) {
        const auto run = Script(c.script);
        EXPECT_EQ(run.exitCode, 2) << c.script;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

TEST_F(AutomationScenarioTest, CommandLineErrorsExitTwoWithTheReason) {
    struct Case {
        std::vector<std::string> args;
        // A std::string rather than a literal, since two of the messages contain paths known only
        // at run time.
        std::string message;
    };
    const std::string words = (dir.path() / "words.png").string();
    // The file exists, so the run gets past the missing-file error and fails on the content
    // instead.
    std::ofstream(words) << "not a picture";
    const std::string large = (dir.path() / "large.png").string();
    // A valid PNG whose sides exceed the limit of 256, so only its size can be refused. The
    // assertion keeps a failed save from looking like a wrong message from the game.
    ASSERT_TRUE(engine::Bitmap(300, 300).SavePng(large));
    // 253402300799 is the last second of the year 9999, so the case one higher tests the first
    // value past the limit.
    const Case cases[] = {
        {{"--nonsense"}, "unknown option --nonsense"},
        {{"--seed", "x"}, "--seed: bad value x"},
        {{"--open", "a/b", "--open-file", "c.png"}, "--open and --open-file exclude each other"},
        {{"--headless", "--services", "moon"}, "--services must be desktop, native or activity"},
        {{"--clock", "nan"}, "--clock: bad value nan (Unix seconds from 0 to 253402300799)"},
        {{"--clock", "253402300800"}, "--clock: bad value 253402300800"},
        {{"--clock", "inf"}, "--clock: bad value inf"},
        {{"--clock", "1e300"}, "--clock: bad value 1e300"},
        {{"--clock", "-1"}, "--clock: bad value -1"},
        {{"--window", "0x960"}, "--window: bad value 0x960"},
        {{"--headless", "--open", "Animals/no_such_picture"}, "--open: no picture Textures/Animals/no_such_picture"},
        {{"--headless", "--open-file", "/no/such/picture.png"}, "--open-file: no such file /no/such/picture.png"},
        {{"--headless", "--open-file", words},
         "--open-file: cannot load image " + words + ": not a PNG or JPEG picture"},
        {{"--headless", "--open-file", large},
         "--open-file: cannot load image " + large + ": 300 x 300 is larger than the 256 x 256 allowed here"},
        {{"--headless", "--script", "/"}, "cannot read script /: it is a folder"},
        {{"--headless", "--script", "/no/such/script.txt"}, "cannot read script /no/such/script.txt"},
    };
    for (const Case& c : cases) {
        // The cases are const, so the data folder is added to a copy.
        std::vector<std::string> withData = c.args;
        withData.insert(withData.end(), {"--data-dir", (dir.path() / "data").string()});  // never the player's own
        const auto run = test::RunGame(withData, dir.path());
        EXPECT_EQ(run.exitCode, 2) << c.args[0];
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

TEST_F(AutomationScenarioTest, TheWindowsSizeMayBeLeftOutAndHelpTellsTheClockAndTheScriptLines) {
    const auto script = dir.path() / "script.txt";
    std::ofstream(script) << "wait 0.1\n";
    const std::string data = (dir.path() / "data").string();
    // The switch appears before another option, with a size, and as the last argument. In the
    // first form the parser must not take --data-dir for the size, and in the last there is no
    // next argument to look at.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--headless", "--window", "--data-dir", data, "--script", script.string()},
          std::vector<std::string>{"--headless", "--window", "800x600", "--script", script.string(), "--data-dir",
                                   data},
          std::vector<std::string>{"--headless", "--script", script.string(), "--data-dir", data, "--window"}}) {
        const auto run = test::RunGame(args, dir.path());
        EXPECT_EQ(run.exitCode, 0) << run.err;
    }

    const auto help = test::RunGame({"--help"}, dir.path());
    EXPECT_EQ(help.exitCode, 0);
    // The entries with a newline at both ends match only a complete line with exactly that
    // indentation.
    for (const char* told : {"--clock UNIX_SECONDS the wall clock starts at this Unix time in seconds",
                             "--window [WxH]       a window of that size in pixels (540x960 without one)",
                             "app/SCRIPT.md", "\n  wait SECONDS\n", "\n  tapnode PATH\n", "\n  dump FILE\n"})
        EXPECT_NE(help.out.find(told), std::string::npos) << told << " in\n" << help.out;
}

// The device's tools class hears "OnInit" when the game starts, not at the first toast or
// vibration, which a start may never have.
TEST_F(AutomationScenarioTest, AStartInitialisesTheDeviceToolsOnceWithoutWaitingForAToast) {
    const auto run = Script("wait 0.1\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string line = "device tools: OnInit";
    const auto at = run.err.find(line);
    EXPECT_NE(at, std::string::npos) << run.err;
    // Searching from one past the first match finds a second one. If there was no first match,
    // npos + 1 wraps to 0 and the whole text is searched again, which finds nothing, so only the
    // check above fails.
    EXPECT_EQ(run.err.find(line, at + 1), std::string::npos) << "once per process";
    EXPECT_EQ(run.err.find("toast:"), std::string::npos) << "this start shows no toast";
}

TEST_F(AutomationScenarioTest, PrintPrefsAfterAFirstStartShowsTheDefaults) {
    // This run fills the data folder that the next one prints, so both must name the same path.
    ASSERT_EQ(Script("wait 0.1\n").exitCode, 0);
    const auto run = test::RunGame({"--print-prefs", "--data-dir", (dir.path() / "data").string()}, dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Compares the whole output, so an additional preference, another key order or a missing final
    // newline fails the test.
    EXPECT_EQ(run.out, "{\"20200309A\": 0, \"logout_time_length\": 0}\n");
}

}  // namespace
