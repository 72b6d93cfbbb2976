/*
 * Pins down how CommandLine::Parse turns arguments into options or into an error text. The helper
 * Parse builds a C-style argv from a list of words and returns both results together; the tables
 * of cases run through it, and Joined names the arguments of a failing case. The tests cover the
 * defaults, single options, the optional size after --window, the exact refusal texts and the
 * clock range in the help.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

// Keeps both outcomes of one call: options is empty when the arguments are refused, and error then
// holds the reason.
struct Parsed {
    std::optional<CommandLine> options;
    std::string error;
};

Parsed Parse(std::vector<std::string> args) {
    // The program name takes index 0, as in main. It is inserted before the pointers are
    // collected, since an insert can move the strings and leave earlier pointers to them dangling.
    args.insert(args.begin(), "pixelcolor");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    Parsed p;
    p.options = CommandLine::Parse(static_cast<int>(argv.size()), argv.data(), p.error);
    return p;
}

std::string Joined(const std::vector<std::string>& args) {
    std::string s;
    for (const std::string& a : args) s += a + " ";
    return s;
}

}  // namespace

TEST(CommandLineTest, NoArgumentsIsAWindowedDesktopGameOfTheDefaultSize) {
    const Parsed p = Parse({});
    // ASSERT and not EXPECT, because dereferencing an empty optional on the next line would be
    // undefined.
    ASSERT_TRUE(p.options) << p.error;
    const CommandLine& c = *p.options;
    EXPECT_FALSE(c.headless || c.printPrefs || c.developer || c.help);
    EXPECT_FALSE(c.dataDir || c.assetsDir || c.script || c.seed || c.clock || c.open || c.openFile);
    EXPECT_EQ(c.services, "desktop");
    EXPECT_EQ(c.windowWidth, 540);
    EXPECT_EQ(c.windowHeight, 960);
    EXPECT_TRUE(c.cameras.empty());
}

TEST(CommandLineTest, EachOptionLandsInItsField) {
    struct Case {
        std::vector<std::string> args;
        std::function<bool(const CommandLine&)> holds;
    };
    // The seed cases take both ends of an unsigned 64-bit range, 0 and 2^64 - 1; the table of
    // refusals further down has the next number up. The clock likewise goes up to 253402300799,
    // and 2147483648 shows that it passes the largest signed 32-bit count of seconds.
    const Case cases[] = {
        {{"--headless"}, [](const CommandLine& c) { return c.headless; }},
        {{"--print-prefs"}, [](const CommandLine& c) { return c.printPrefs; }},
        {{"--dev"}, [](const CommandLine& c) { return c.developer; }},
        {{"--help"}, [](const CommandLine& c) { return c.help; }},
        {{"-h"}, [](const CommandLine& c) { return c.help; }},
        {{"--data-dir", "/tmp/d"}, [](const CommandLine& c) { return c.dataDir == "/tmp/d"; }},
        {{"--assets", "a s"}, [](const CommandLine& c) { return c.assetsDir == "a s"; }},
        {{"--script", "s.txt"}, [](const CommandLine& c) { return c.script == "s.txt"; }},
        {{"--open", "Animals/animal_001"}, [](const CommandLine& c) { return c.open == "Animals/animal_001"; }},
        {{"--open-file", "me.png"}, [](const CommandLine& c) { return c.openFile == "me.png" && !c.open; }},
        {{"--services", "activity"}, [](const CommandLine& c) { return c.services == "activity"; }},
        // A value is the next word whatever it looks like: a folder may start with dashes.
        {{"--data-dir", "--headless"}, [](const CommandLine& c) { return c.dataDir == "--headless" && !c.headless; }},
        {{"--camera", "b.png", "--camera", "/dev/video0"},
         [](const CommandLine& c) {
             // Unlike --seed, where the last one wins, --camera adds up: both values are kept, in
             // the order given.
             return c.cameras == std::vector<std::string>{"b.png", "/dev/video0"};
         }},
        {{"--seed", "0"}, [](const CommandLine& c) { return c.seed == 0u; }},
        {{"--seed", "18446744073709551615"}, [](const CommandLine& c) { return c.seed == 18446744073709551615u; }},
        {{"--clock", "0"}, [](const CommandLine& c) { return c.clock == 0.0; }},
        {{"--clock", "1700000000.25"}, [](const CommandLine& c) { return c.clock == 1700000000.25; }},
        {{"--clock", "1e9"}, [](const CommandLine& c) { return c.clock == 1e9; }},
        {{"--clock", "2147483648"}, [](const CommandLine& c) { return c.clock == 2147483648.0; }},
        {{"--clock", "253402300799"}, [](const CommandLine& c) { return c.clock == 253402300799.0; }},
        // The last one given counts.
        {{"--seed", "1", "--seed", "2"}, [](const CommandLine& c) { return c.seed == 2u; }},
    };
    for (const Case& c : cases) {
        const Parsed p = Parse(c.args);
        ASSERT_TRUE(p.options) << Joined(c.args) << ": " << p.error;
        EXPECT_TRUE(c.holds(*p.options)) << Joined(c.args);
    }
}

TEST(CommandLineTest, TheWindowsSizeIsOptional) {
    struct Case {
        std::vector<std::string> args;
        int width, height;
        bool headless;
    };
    // --window takes the next word only if it has the form of a size. Otherwise the default 540 by
    // 960 stands and that word is read as an option of its own, as in "--window --headless".
    // Leading zeros do not matter: 0800x0600 is 800 by 600.
    for (const Case& c : {Case{{"--window"}, 540, 960, false}, Case{{"--window", "800x600"}, 800, 600, false},
                          Case{{"--window", "1x1"}, 1, 1, false}, Case{{"--window", "--headless"}, 540, 960, true},
                          Case{{"--headless", "--window"}, 540, 960, true},
                          Case{{"--window", "0800x0600", "--headless"}, 800, 600, true}}) {
        const Parsed p = Parse(c.args);
        ASSERT_TRUE(p.options) << Joined(c.args) << ": " << p.error;
        EXPECT_EQ(p.options->windowWidth, c.width) << Joined(c.args);
        EXPECT_EQ(p.options->windowHeight, c.height) << Joined(c.args);
        EXPECT_EQ(p.options->headless, c.headless) << Joined(c.args);
    }
}

TEST(CommandLineTest, RefusedArgumentsSayWhy) {
    struct Case {
        std::vector<std::string> args;
        // The full text is compared, so rewording a message in the parser means changing it here
        // too.
        const char* error;
    };
    // Values just past a limit are refused: 18446744073709551616 is one more than the largest
    // seed, 253402300800 one more than the largest clock. For --window, digits, an x and digits
    // count as a size even when a number in it is unusable, so 0x960 is a bad value, whereas 800x
    // is an unknown option.
    const Case cases[] = {
        {{"--nonsense"}, "unknown option --nonsense"},
        {{"headless"}, "unknown option headless"},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--headless", "--script"}, "--script needs a value"},
        {{"--camera"}, "--camera needs a value"},
        {{"--seed"}, "--seed needs a value"},
        {{"--clock"}, "--clock needs a value"},
        {{"--seed", "-1"}, "--seed: bad value -1"},
        {{"--seed", "1.5"}, "--seed: bad value 1.5"},
        {{"--seed", "18446744073709551616"}, "--seed: bad value 18446744073709551616"},
        {{"--seed", ""}, "--seed: bad value "},
        {{"--clock", "-1"}, "--clock: bad value -1 (Unix seconds from 0 to 253402300799)"},
        {{"--clock", "253402300800"}, "--clock: bad value 253402300800 (Unix seconds from 0 to 253402300799)"},
        {{"--clock", "nan"}, "--clock: bad value nan (Unix seconds from 0 to 253402300799)"},
        {{"--clock", "inf"}, "--clock: bad value inf (Unix seconds from 0 to 253402300799)"},
        {{"--clock", "1700000000s"}, "--clock: bad value 1700000000s (Unix seconds from 0 to 253402300799)"},
        {{"--window", "0x960"}, "--window: bad value 0x960"},
        {{"--window", "540x0"}, "--window: bad value 540x0"},
        {{"--window", "99999999999x960"}, "--window: bad value 99999999999x960"},
        // Not a size, so not the window's: the next word is read as an option of its own.
        {{"--window", "800x"}, "unknown option 800x"},
        {{"--window", "800*600"}, "unknown option 800*600"},
        {{"--window", "-800x600"}, "unknown option -800x600"},
        {{"--open", "a/b", "--open-file", "c.png"}, "--open and --open-file exclude each other"},
    };
    for (const Case& c : cases) {
        const Parsed p = Parse(c.args);
        EXPECT_FALSE(p.options) << Joined(c.args);
        EXPECT_EQ(p.error, c.error) << Joined(c.args);
    }
}

TEST(CommandLineTest, HelpTellsTheClockRangeTheParserTakes) {
    const std::string help = CommandLine::Help();
    // The search text includes the line break and indent of the help, so wrapping that paragraph
    // differently fails this test even when the range is right.
    EXPECT_NE(help.find("Unix time in seconds (0 to\n                       253402300799"), std::string::npos) << help;
    // The smaller bound must not appear anywhere in the help, since --clock takes 2147483648 and
    // beyond.
    EXPECT_EQ(help.find("2147483647"), std::string::npos) << help;
}
