/*
 * Turns the program's arguments into a CommandLine, and builds the help text from the same
 * defaults and limits that the parser uses. Parse walks the arguments once from left to right; an
 * option that takes a value also consumes the argument after it. The small parsers above it accept
 * a value only when the whole text fits. At the first argument that does not, parsing stops with a
 * message in `error` and no CommandLine is returned.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "app/ScriptLine.h"
#include "engine/core/FloatText.h"

namespace {

// Used for the seed and the window sizes. The end pointer must reach the end of the text, so "12x"
// is refused although from_chars reads 12 from it. An empty text or a number too large for T fails
// through the error code, and from_chars takes no leading space or plus sign.
template <class T>
bool ParseNumber(std::string_view s, T& out) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc{} && r.ptr == s.data() + s.size();
}

// Chosen over the template when `out` is a double. `out` keeps its old value when the text does
// not parse.
bool ParseNumber(std::string_view s, double& out) {
    const auto value = engine::FloatText::Parse(s);
    if (value) out = *value;
    return value.has_value();
}

// Times are kept in 64 bits, so the clock may stand past 2038: up to the last second of 9999,
// the last year a date of eight digits holds.
constexpr double kLastClock = 253402300799;
// The cast to a whole number keeps the decimals that to_string gives a double out of the help and
// the error message.
const std::string kLastClockText = std::to_string(static_cast<long long>(kLastClock));

// Both ends count: 0 and 253402300799 pass, -1 and 253402300800 do not.
bool ParseClock(std::string_view s, double& out) {
    return ParseNumber(s, out) && std::isfinite(out) && out >= 0 && out <= kLastClock;
}

// Digits, an "x", digits: a size, where anything else after --window is the next option.
bool LooksLikeSize(std::string_view s) {
    const size_t x = s.find('x');
    auto digits = [](std::string_view part) {
        return !part.empty() && part.find_first_not_of("0123456789") == std::string_view::npos;
    };
    // "540x960" passes. "x960" has no digits before the x, and "540x960x2" leaves "960x2" after
    // the first x, so both fail.
    return x != std::string_view::npos && digits(s.substr(0, x)) && digits(s.substr(x + 1));
}

// Refuses what LooksLikeSize lets through but no window can have, such as "0x960" or a number
// beyond int. `w` may already be written when `h` fails; Parse then drops the whole CommandLine,
// so the half-set size goes nowhere.
bool ParseWindow(std::string_view s, int& w, int& h) {
    const size_t x = s.find('x');
    return x != std::string_view::npos && ParseNumber(s.substr(0, x), w) && ParseNumber(s.substr(x + 1), h) && w > 0 &&
           h > 0;
}

}  // namespace

const char* CommandLine::Usage() {
    return "usage: pixelcolor [--data-dir DIR] [--assets DIR] [--headless] [--script FILE] [--seed N]\n"
           "                  [--clock UNIX_SECONDS] [--open FOLDER/NAME | --open-file PNG]\n"
           "                  [--services desktop|native|activity] [--window [WxH]] [--print-prefs]\n"
           "                  [--dev] [--camera SRC]...\n";
}

// The default window size is read from a fresh CommandLine and the script lines from ScriptLine,
// so this text follows a change made in either place.
std::string CommandLine::Help() {
    std::string help = Usage();
    help +=
        "  --data-dir DIR       the player's data: progress store, creations, log.txt\n"
        "  --assets DIR         the packed assets, when they are not found beside the game\n"
        "  --headless           no window and no sound; time moves only as the script says\n"
        "  --script FILE        runs an automation script (lines below, app/SCRIPT.md), then\n"
        "                       exits 0; a bad line exits 2 with its number and the reason\n"
        "  --seed N             every random draw comes from this seed\n"
        "  --clock UNIX_SECONDS the wall clock starts at this Unix time in seconds (0 to\n"
        "                       " +
        kLastClockText +
        ", the end of 9999, UTC) and runs on with game time\n"
        "  --open FOLDER/NAME   starts on the board with a catalogue picture (Animals/animal_001)\n"
        "  --open-file PNG      starts on the board with a player-made picture (PNG or JPEG)\n"
        "  --services MODE      the outside SDKs: desktop stand-ins, the native SDK or the activity\n"
        "  --window [WxH]       a window of that size in pixels (" +
        std::to_string(CommandLine{}.windowWidth) + "x" + std::to_string(CommandLine{}.windowHeight) +
        " without one)\n"
        "  --print-prefs        prints the preference store as one JSON object and exits\n"
        "  --dev                shows the developer controls on the board\n"
        "  --camera SRC         a camera (repeatable, in order): an image file, a folder of\n"
        "                       images (frames in name order, looping) or a V4L2 device such\n"
        "                       as /dev/video0\n"
        "script lines, one a line (# starts a comment):\n";
    for (const std::string& usage : ScriptLine::Usages()) help += "  " + usage + "\n";
    return help;
}

// Starts at 1 because argv[0] is the program. A repeated option overwrites its earlier value,
// except --camera, which adds to the list. --help only sets a flag, so a bad argument elsewhere on
// the line still fails the parse.
std::optional<CommandLine> CommandLine::Parse(int argc, char** argv, std::string& error) {
    CommandLine c;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Moves `i` on to the value, so the loop does not read it again as an option. The next
        // argument is taken whatever it looks like: "--script --headless" names a script called
        // "--headless".
        auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return std::nullopt;
            }
            return std::string_view(argv[++i]);
        };
        if (arg == "--headless") c.headless = true;
        else if (arg == "--print-prefs") c.printPrefs = true;
        else if (arg == "--dev") c.developer = true;
        else if (arg == "--help" || arg == "-h") c.help = true;
        else if (arg == "--data-dir" || arg == "--assets" || arg == "--script" || arg == "--open" ||
                 arg == "--open-file" || arg == "--services" || arg == "--camera") {
            const auto v = value();
            if (!v) return std::nullopt;
            std::string s(*v);
            if (arg == "--data-dir") c.dataDir = s;
            else if (arg == "--assets") c.assetsDir = s;
            else if (arg == "--script") c.script = s;
            else if (arg == "--open") c.open = s;
            else if (arg == "--open-file") c.openFile = s;
            else if (arg == "--camera") c.cameras.push_back(s);
            else c.services = s;
        } else if (arg == "--window") {
            // The size is optional: without one the window takes the default.
            if (i + 1 >= argc || !LooksLikeSize(argv[i + 1])) continue;
            const std::string_view size = argv[++i];
            if (!ParseWindow(size, c.windowWidth, c.windowHeight)) {
                error = "--window: bad value " + std::string(size);
                return std::nullopt;
            }
        } else if (arg == "--seed" || arg == "--clock") {
            const auto v = value();
            if (!v) return std::nullopt;
            std::uint64_t seed = 0;
            double clock = 0;
            // The seed is unsigned, so "-1" is a bad value and does not wrap round to a huge one.
            const bool ok = arg == "--seed" ? ParseNumber(*v, seed) : ParseClock(*v, clock);
            if (!ok) {
                error = std::string(arg) + ": bad value " + std::string(*v) +
                        (arg == "--clock" ? " (Unix seconds from 0 to " + kLastClockText + ")" : "");
                return std::nullopt;
            }
            if (arg == "--seed") c.seed = seed;
            else c.clock = clock;
        } else {
            error = "unknown option " + std::string(arg);
            return std::nullopt;
        }
    }
    // Checked after the loop, so the order of the two options does not matter. Both would fill the
    // same hand-over fields, and only one picture can open.
    if (c.open && c.openFile) {
        error = "--open and --open-file exclude each other";
        return std::nullopt;
    }
    return c;
}
