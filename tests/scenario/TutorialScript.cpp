/*
 * Reads cells out of a screen dump and turns them into script lines for the tutorial. The
 * functions only build text and play nothing, so each piece must begin on the screen where the one
 * before it ends: SkippingToStepSix, then the yellow step, then ToTheEnd.
 */
#include "scenario/TutorialScript.h"

#include <regex>

namespace test {

TutorialScript::Cells TutorialScript::CellsOf(const std::string& dump) {
    Cells cells;
    const std::regex cell(
        R"re("path": "TeachManager/UI2DManager/(scale_canvas/)?(bk|l|l_1|zy|yy|z)/(\d+_\d+)", "rect": \[([-\d.e]+), ([-\d.e]+), ([-\d.e]+), ([-\d.e]+)\])re");
    for (std::sregex_iterator it(dump.begin(), dump.end(), cell), end; it != end; ++it) {
        const auto& m = *it;
        // The rect is left, top, width and height, so [100, 200, 40, 40] gives the centre (120,
        // 220). A path without scale_canvas marks the cell as lifted.
        cells[m[2].str() + "/" + m[3].str()] = {
            {std::stof(m[4]) + std::stof(m[6]) / 2, std::stof(m[5]) + std::stof(m[7]) / 2}, !m[1].matched};
    }
    return cells;
}

// Compares the whole part before the slash, so "l" does not take in "l_1". The order is that of
// text: "l_1/10_17" comes before "l_1/4_17".
std::vector<std::string> TutorialScript::Keys(const Cells& cells, const std::string& group) {
    std::vector<std::string> keys;
    for (const auto& [key, cell] : cells)
        if (key.substr(0, key.find('/')) == group) keys.push_back(key);
    return keys;
}

// `count` is an upper limit; a shorter list gives fewer taps and no error.
std::string TutorialScript::TapAll(const std::vector<std::string>& keys, size_t count) {
    std::string lines;
    for (size_t i = 0; i < count && i < keys.size(); ++i) lines += "tapnode " + keys[i] + "\n";
    return lines;
}

std::string TutorialScript::ToTheEnd(const Cells& cells, const std::string& yellow,
                                     const std::filesystem::path& panelDump, const std::filesystem::path& homeDump) {
    std::vector<std::string> eyes = Keys(cells, "zy");
    for (const std::string& key : Keys(cells, "yy")) eyes.push_back(key);
    // There must be at least one l cell, since front() on an empty list is undefined.
    return yellow + "wait 0.2\ntapnode btn_gun\ntapnode " + Keys(cells, "l").front() + "\ntapnode btn_auto\n" +
           TapAll(eyes, 18) + "wait 1.5\ntapnode finished_panel/btn_gallery\n" + "dump " + panelDump.string() +
           "\ntapnode finished_panel/btn_return\nwait 1\n" + "dump " + homeDump.string() + "\n";
}

std::string TutorialScript::SkippingToStepSix(const Cells& cells) {
    return std::string(kEnter) + "tapnode teach_1/btn_next\nwait 0.6\ntapnode c3\n" + TapAll(Keys(cells, "z"), 8) +
           "wait 2.5\ntapnode teach_5/btn_next\nwait 0.6\n";
}

std::string TutorialScript::Skipping(const Cells& cells, const std::filesystem::path& panelDump,
                                     const std::filesystem::path& homeDump) {
    return SkippingToStepSix(cells) +
           ToTheEnd(cells, "tapnode c2\n" + TapAll(Keys(cells, "l_1"), 15), panelDump, homeDump);
}

}  // namespace test
