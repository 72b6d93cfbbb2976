#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The game's command line: the contract tests and QA scripts rely on.
struct CommandLine {
    std::optional<std::string> dataDir;
    std::optional<std::string> assetsDir;
    bool headless = false;
    std::optional<std::string> script;
    std::optional<std::uint64_t> seed;
    std::optional<double> clock;
    std::optional<std::string> open;      // FOLDER/NAME of a catalogue picture
    std::optional<std::string> openFile;  // a player-made picture
    std::string services = "desktop";
    int windowWidth = 540, windowHeight = 960;
    bool printPrefs = false;
    bool developer = false;            // shows the developer-only controls
    std::vector<std::string> cameras;  // the device's cameras in order; empty: as the device finds them
    bool help = false;

    // nullopt with `error` set when the arguments do not parse.
    static std::optional<CommandLine> Parse(int argc, char** argv, std::string& error);
    static const char* Usage();
    // Usage, what each option does and the script lines: what --help prints.
    static std::string Help();
};
