/*
 * Reads one script line against a table of commands and returns it checked, or gives a reason. The
 * first word picks the row of kSyntax; the row then says how many arguments must follow, which
 * range each number has and whether a text ends the line. Usages reads the same table, so the help
 * and the error messages show the same forms.
 */
#include "app/ScriptLine.h"

#include <cmath>
#include <sstream>

#include "engine/core/FloatText.h"

namespace {

using Command = ScriptLine::Command;

// What a number stands for, and so which values it may take.
enum class Kind { Seconds, Frames, Position };

// One row of the table. `numbers` holds a kind for each number in order, and `text` says that one
// more word follows them.
struct Syntax {
    const char* name;
    Command command;
    std::vector<Kind> numbers;
    bool text = false;
    const char* usage;
};

// A new command needs a row here, a value in ScriptLine::Command and a case in
// ScriptRunner::StartLine. The order of the rows is the order in the help.
const Syntax kSyntax[] = {
    {"wait", Command::Wait, {Kind::Seconds}, false, "wait SECONDS"},
    {"frames", Command::Frames, {Kind::Frames}, false, "frames N"},
    {"down", Command::Down, {Kind::Position, Kind::Position}, false, "down X Y"},
    {"move", Command::Move, {Kind::Position, Kind::Position}, false, "move X Y"},
    {"up", Command::Up, {}, false, "up"},
    {"tap", Command::Tap, {Kind::Position, Kind::Position}, false, "tap X Y"},
    {"drag",
     Command::Drag,
     {Kind::Position, Kind::Position, Kind::Position, Kind::Position, Kind::Seconds},
     false,
     "drag X1 Y1 X2 Y2 SECONDS"},
    {"pinch",
     Command::Pinch,
     {Kind::Position, Kind::Position, Kind::Position, Kind::Position, Kind::Seconds},
     false,
     "pinch X Y D1 D2 SECONDS"},
    {"tapnode", Command::TapNode, {}, true, "tapnode PATH"},
    {"back", Command::Back, {}, false, "back"},
    {"shot", Command::Shot, {}, true, "shot FILE"},
    {"dump", Command::Dump, {}, true, "dump FILE"},
};

std::optional<double> Number(std::string_view token) {
    // One leading plus is dropped, so "+5" reads as 5; a "+" alone is kept and left to the parser.
    if (token.size() > 1 && token.front() == '+') token.remove_prefix(1);
    const auto value = engine::FloatText::Parse(token);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

// Empty when the value may stand there; otherwise what may.
std::string OutOfRange(Kind kind, double v) {
    switch (kind) {
        case Kind::Seconds:
            return v >= 0 && v <= ScriptLine::kLongestSeconds ? "" : "seconds from 0 to 86400 (a day of game time)";
        case Kind::Frames:
            // The upper limit is 86400 * 60 = 5184000, which fits the int that ScriptRunner casts
            // it to. A fraction such as 2.5 is refused, not rounded.
            return v >= 0 && v <= ScriptLine::kMostFrames && v == std::floor(v)
                       ? ""
                       : "a whole number of frames from 0 to 5184000 (a day)";
        case Kind::Position:
            return std::abs(v) <= ScriptLine::kFarthest ? "" : "logical pixels within 1000000 of the origin";
    }
    return "";
}

}  // namespace

std::vector<std::string> ScriptLine::Usages() {
    std::vector<std::string> usages;
    for (const Syntax& s : kSyntax) usages.emplace_back(s.usage);
    return usages;
}

std::optional<ScriptLine> ScriptLine::Parse(std::string_view line, std::string& reason) {
    std::istringstream in{std::string(line)};
    std::vector<std::string> tokens;
    // Words split at white space and there is no quoting, so a path or file name with a space
    // counts as two arguments and is refused.
    for (std::string t; in >> t;) tokens.push_back(t);
    if (tokens.empty() || tokens[0][0] == '#') return ScriptLine{};
    const std::string quoted = std::string(line);
    for (const Syntax& s : kSyntax) {
        if (tokens[0] != s.name) continue;
        const size_t wanted = s.numbers.size() + (s.text ? 1 : 0);
        // The count must match exactly. A # is a comment only at the start of a line: "wait 1 #
        // pause" has three arguments where one is wanted.
        if (tokens.size() - 1 != wanted) {
            reason = "expected '" + std::string(s.usage) + "': " + quoted;
            return std::nullopt;
        }
        ScriptLine parsed;
        parsed.command = s.command;
        for (size_t i = 0; i < s.numbers.size(); ++i) {
            const auto value = Number(tokens[i + 1]);
            // An empty `range` means the number is accepted; otherwise it holds the words that
            // tell the reader what may stand there.
            const std::string range = value ? OutOfRange(s.numbers[i], *value) : "a finite number";
            if (!range.empty()) {
                reason = "expected '" + std::string(s.usage) + "' with " + range + ": " + quoted;
                return std::nullopt;
            }
            parsed.numbers.push_back(*value);
        }
        if (s.text) parsed.text = tokens.back();
        return parsed;
    }
    reason = "unknown command '" + tokens[0] + "'";
    return std::nullopt;
}
