#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace test {

// Script lines that play the tutorial through the automation layer, from a new player's
// home screen with its invitation; shared by the scenarios that need a tutorial done.
struct TutorialScript {
    struct Point {
        float x, y;
    };
    // A cell of a dump by group and key ("l_1/4_17"), at its screen centre, and whether it
    // sits lifted above the mask or on the board canvas.
    struct Cell {
        Point centre;
        bool lifted;
    };
    using Cells = std::map<std::string, Cell>;

    static constexpr const char* kEnter = "wait 2.5\ntapnode TeachPanel/Button\nwait 0.5\n";

    static Cells CellsOf(const std::string& dump);
    static std::vector<std::string> Keys(const Cells& cells, const std::string& group);
    static std::string TapAll(const std::vector<std::string>& keys, size_t count);
    // From the chosen yellow to the finish panel's gallery button and back home: the band
    // painted by `yellow` (a drag or taps), then the fill tool, the auto tool on the eyes.
    // The panel and the home screen are dumped into the two files.
    static std::string ToTheEnd(const Cells& cells, const std::string& yellow, const std::filesystem::path& panelDump,
                                const std::filesystem::path& homeDump);
    // Up to step six with both zoom tips skipped: the band then waits for its colour.
    static std::string SkippingToStepSix(const Cells& cells);
    // The whole tutorial with both zoom tips skipped, from the invitation to the home screen.
    static std::string Skipping(const Cells& cells, const std::filesystem::path& panelDump,
                                const std::filesystem::path& homeDump);
};

}  // namespace test
