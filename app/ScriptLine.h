#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One line of an automation script, read and checked before any of it runs: a command and
// its arguments, numbers within what a test can use.
struct ScriptLine {
    enum class Command { None, Wait, Frames, Down, Move, Up, Tap, Drag, Pinch, TapNode, Back, Shot, Dump };

    Command command = Command::None;  // None: a blank line or a comment
    std::vector<double> numbers;      // finite, in the order the line gives them
    std::string text;                 // the node path of tapnode, the file of shot and dump

    static constexpr double kLongestSeconds = 24 * 60 * 60;  // a day of game time
    static constexpr double kMostFrames = kLongestSeconds * 60;
    static constexpr double kFarthest = 1e6;  // logical pixels from the origin, a thousand screens

    // Every command with its arguments ("wait SECONDS"), in the order the help lists them.
    static std::vector<std::string> Usages();

    // nullopt with the reason, which quotes the line.
    static std::optional<ScriptLine> Parse(std::string_view line, std::string& reason);
};
