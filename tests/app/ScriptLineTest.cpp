/*
 * Checks ScriptLine::Parse one line at a time: a good line yields a command with its numbers and
 * text, a bad one yields nothing and a reason. Two tables hold the accepted and the refused lines.
 * The last test builds lines from ScriptLine::Usages, so that a printed usage the parser would
 * refuse is noticed.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/ScriptLine.h"

using Command = ScriptLine::Command;

TEST(ScriptLineTest, EachCommandWithGoodArguments) {
    struct Case {
        const char* line;
        Command command;
        // Arguments in the order written; a node path or a file name goes into text instead.
        std::vector<double> numbers;
        std::string text;
    };
    // Blank lines and lines whose first visible character is # give Command::None, which is a
    // success and not a refusal. Both ends of a range are taken, such as 0 and 86400 seconds, and
    // a frame count may be written as 1e2, since only its value has to be whole. Tabs and repeated
    // spaces separate words as one space does.
    const Case cases[] = {
        {"", Command::None, {}, ""},
        {"   \t ", Command::None, {}, ""},
        {"# tap 1 2", Command::None, {}, ""},
        {"  #comment", Command::None, {}, ""},
        {"wait 0", Command::Wait, {0}, ""},
        {"wait 2.5", Command::Wait, {2.5}, ""},
        {"wait 86400", Command::Wait, {86400}, ""},
        {"wait +1", Command::Wait, {1}, ""},
        {"frames 0", Command::Frames, {0}, ""},
        {"frames 5184000", Command::Frames, {5184000}, ""},
        {"frames 1e2", Command::Frames, {100}, ""},
        {"down 10 -20", Command::Down, {10, -20}, ""},
        {"move 1000000 -1000000", Command::Move, {1e6, -1e6}, ""},
        {"up", Command::Up, {}, ""},
        {"  tap\t540   960  ", Command::Tap, {540, 960}, ""},
        {"tap 0.5 .25", Command::Tap, {0.5, 0.25}, ""},
        {"drag 0 0 100 200 0.3", Command::Drag, {0, 0, 100, 200, 0.3}, ""},
        {"pinch 540 960 100 300 1", Command::Pinch, {540, 960, 100, 300, 1}, ""},
        {"tapnode MainSceneManager/TeachPanel/Button", Command::TapNode, {}, "MainSceneManager/TeachPanel/Button"},
        {"back", Command::Back, {}, ""},
        {"shot /tmp/home.png", Command::Shot, {}, "/tmp/home.png"},
        {"dump home.json", Command::Dump, {}, "home.json"},
    };
    for (const Case& c : cases) {
        std::string reason;
        // The result tests false on a refusal, with the text in reason; the ASSERT stops before
        // the dereferences below.
        const auto line = ScriptLine::Parse(c.line, reason);
        ASSERT_TRUE(line) << c.line << ": " << reason;
        EXPECT_EQ(line->command, c.command) << c.line;
        EXPECT_EQ(line->numbers, c.numbers) << c.line;
        EXPECT_EQ(line->text, c.text) << c.line;
    }
}

TEST(ScriptLineTest, EachCommandWithBadArgumentsIsRefusedWithTheReason) {
    struct Case {
        const char* line;
        const char* reason;
    };
    // The reasons tell kinds of mistake apart: a wrong number of words gives the bare usage, an
    // unreadable or non-finite number adds "with a finite number", and a finite one out of bounds
    // adds its range. So "wait 1 2", "wait nan" and "wait -1" get three different texts, each
    // ending in the refused line. Command names are case-sensitive, which makes "Tap" unknown.
    const Case cases[] = {
        {"fly 1 2", "unknown command 'fly'"},
        {"Tap 1 2", "unknown command 'Tap'"},
        {"wait", "expected 'wait SECONDS': wait"},
        {"wait 1 2", "expected 'wait SECONDS': wait 1 2"},
        {"wait -1", "expected 'wait SECONDS' with seconds from 0 to 86400 (a day of game time): wait -1"},
        {"wait 86400.5", "expected 'wait SECONDS' with seconds from 0 to 86400 (a day of game time): wait 86400.5"},
        {"wait nan", "expected 'wait SECONDS' with a finite number: wait nan"},
        {"wait 1s", "expected 'wait SECONDS' with a finite number: wait 1s"},
        {"wait ++1", "expected 'wait SECONDS' with a finite number: wait ++1"},
        {"frames 2.5", "expected 'frames N' with a whole number of frames from 0 to 5184000 (a day): frames 2.5"},
        {"frames -1", "expected 'frames N' with a whole number of frames from 0 to 5184000 (a day): frames -1"},
        {"frames 5184001",
         "expected 'frames N' with a whole number of frames from 0 to 5184000 (a day): frames 5184001"},
        {"down 1", "expected 'down X Y': down 1"},
        {"move 1 2 3", "expected 'move X Y': move 1 2 3"},
        {"up now", "expected 'up': up now"},
        {"tap inf 5", "expected 'tap X Y' with a finite number: tap inf 5"},
        {"tap 5 1000001", "expected 'tap X Y' with logical pixels within 1000000 of the origin: tap 5 1000001"},
        {"tap x y", "expected 'tap X Y' with a finite number: tap x y"},
        {"drag 0 0 1 1", "expected 'drag X1 Y1 X2 Y2 SECONDS': drag 0 0 1 1"},
        {"drag 0 0 1 1 -0.1",
         "expected 'drag X1 Y1 X2 Y2 SECONDS' with seconds from 0 to 86400 (a day of game "
         "time): drag 0 0 1 1 -0.1"},
        {"pinch 0 0 1 1e7 1",
         "expected 'pinch X Y D1 D2 SECONDS' with logical pixels within 1000000 of the origin: "
         "pinch 0 0 1 1e7 1"},
        {"tapnode", "expected 'tapnode PATH': tapnode"},
        {"tapnode a b", "expected 'tapnode PATH': tapnode a b"},
        {"back 1", "expected 'back': back 1"},
        {"shot", "expected 'shot FILE': shot"},
        {"dump a.json b.json", "expected 'dump FILE': dump a.json b.json"},
    };
    for (const Case& c : cases) {
        std::string reason;
        EXPECT_FALSE(ScriptLine::Parse(c.line, reason)) << c.line;
        EXPECT_EQ(reason, c.reason) << c.line;
    }
}

// The help prints these: each, with its words filled in, must be a line the parser takes.
TEST(ScriptLineTest, EveryUsageIsALineTheParserTakes) {
    for (const std::string& usage : ScriptLine::Usages()) {
        std::istringstream words(usage);
        std::string line;
        words >> line;
        // The first word is the command itself. PATH and FILE become a/b and other placeholders
        // become 1, a value within each range: "drag X1 Y1 X2 Y2 SECONDS" turns into "drag 1 1 1 1
        // 1".
        for (std::string word; words >> word;) line += word == "PATH" || word == "FILE" ? " a/b" : " 1";
        std::string reason;
        const auto parsed = ScriptLine::Parse(line, reason);
        ASSERT_TRUE(parsed) << usage << ": " << reason;
        // None would mean that the usage was read as a blank line or a comment.
        EXPECT_NE(parsed->command, Command::None) << usage;
    }
}
