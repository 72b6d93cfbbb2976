#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "engine/image/Bitmap.h"
#include "scenario/GameProcess.h"
#include "support/DecodedGif.h"
#include "support/ScopedDataDir.h"

namespace {

struct Point {
    float x, y;
};

// Colouring a catalogue picture through the automation layer, as a QA script would.
class BoardScenarioTest : public ::testing::Test {
protected:
    test::ScopedDataDir dir;
    const std::string data = (dir.path() / "data").string();
    static constexpr const char* kPicture = "Food/food_001";  // 24 x 24, picture id 21

    test::GameRun Play(const std::string& lines, std::vector<std::string> extra = {}) {
        const auto script = dir.path() / "script.txt";
        std::ofstream(script) << lines;
        std::vector<std::string> args{"--headless", "--data-dir", data, "--seed", "1", "--clock", "1700000000",
                                      "--open", kPicture, "--script", script.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return test::RunGame(args, dir.path());
    }
    std::string Prefs() { return test::RunGame({"--print-prefs", "--data-dir", data}, dir.path()).out; }

    // Screen centres of the board's cells by cell key ("3_0"), read from a dump.
    static std::map<std::string, Point> CellCentres(const std::string& dump) {
        std::map<std::string, Point> cells;
        const std::regex cell(R"re("path": "[^"]*/Canvas/(\d+_\d+)", "rect": \[([-\d.e]+), ([-\d.e]+), ([-\d.e]+), ([-\d.e]+)\])re");
        for (std::sregex_iterator it(dump.begin(), dump.end(), cell), end; it != end; ++it) {
            const auto& m = *it;
            cells[m[1]] = {std::stof(m[2]) + std::stof(m[4]) / 2, std::stof(m[3]) + std::stof(m[5]) / 2};
        }
        return cells;
    }

    // The cells of palette colour 1: the colour met first, from the bottom row up.
    static std::vector<std::pair<int, int>> FirstColourCells() {
        auto picture = engine::Bitmap::LoadFile(std::string(ASSETS_DIR) + "/Textures/" + kPicture + ".png");
        EXPECT_TRUE(picture);
        std::vector<std::pair<int, int>> cells;
        std::optional<engine::Color> first;
        for (int y = 0; y < picture->height(); ++y)
            for (int x = 0; x < picture->width(); ++x) {
                const engine::Color c = picture->GetPixel(x, y);
                if (c.a == 0 || c == engine::Color::White()) continue;
                if (!first) first = c;
                if (c == *first) cells.emplace_back(x, y);
            }
        return cells;
    }
};

// One pinch step in, so taps paint instead of starting the tap zoom; the palette keeps colour 1.
constexpr const char* kOpenAndZoom = "tapnode color_scorll/page_1/c1\npinch 540 1200 200 200 0.05\nwait 0.2\n";

TEST_F(BoardScenarioTest, PaintAColourKeepItsRecordThenFinishThePicture) {
    const auto firstDump = dir.path() / "board.json";
    ASSERT_EQ(Play(std::string(kOpenAndZoom) + "dump " + firstDump.string() + "\n").exitCode, 0);
    const auto centres = CellCentres(test::ReadFile(firstDump));
    ASSERT_FALSE(centres.empty());

    std::ostringstream paint;
    paint << kOpenAndZoom;
    std::string expectedRecord;
    for (const auto& [x, y] : FirstColourCells()) {
        const auto it = centres.find(std::to_string(x) + "_" + std::to_string(y));
        ASSERT_NE(it, centres.end());
        if (it->second.y < 485 || it->second.y > 1920) continue;  // under the palette strip: not tappable
        paint << "tap " << it->second.x << " " << it->second.y << "\n";
        expectedRecord += std::to_string(y) + "," + std::to_string(x) + ":";
    }
    ASSERT_FALSE(expectedRecord.empty());
    const auto painted = Play(paint.str());
    ASSERT_EQ(painted.exitCode, 0) << painted.err;
    EXPECT_NE(Prefs().find("\"food_001\": \"" + expectedRecord + "\""), std::string::npos)
        << "each painted cell is in the record, in painting order: " << Prefs();

    // The developer switch shows the auto-complete button, which paints the rest.
    const auto finishedDump = dir.path() / "finished.json";
    const auto finished = Play("tapnode btn_test_auto\nwait 15\ndump " + finishedDump.string() + "\n", {"--dev"});
    ASSERT_EQ(finished.exitCode, 0) << finished.err;
    const std::string dump = test::ReadFile(finishedDump);
    EXPECT_NE(dump.find("UI2DManager/finished_panel/btn_gallery"), std::string::npos) << dump.substr(0, 2000);
    EXPECT_EQ(dump.find("UI2DManager/down/"), std::string::npos) << "the colouring controls are hidden";
    EXPECT_NE(Prefs().find("\"finished_list\": \"21\""), std::string::npos) << Prefs();
}

TEST_F(BoardScenarioTest, TheAutoCompleteButtonIsHiddenWithoutTheDeveloperSwitch) {
    const auto run = Play("tapnode btn_test_auto\n");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("no active node ends with btn_test_auto"), std::string::npos);
}

TEST_F(BoardScenarioTest, AFinishedPictureSharesItsTimeLapseAsAGifInTheDataFolder) {
    const auto run = Play("tapnode btn_test_auto\nwait 12\ntapnode finished_panel/btn_share_gif\n", {"--dev"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto file = std::filesystem::path(data) / "share.gif";
    EXPECT_NE(run.err.find("share: " + file.string()), std::string::npos) << run.err;
    std::string error;
    const auto gif = test::DecodedGif::Read(file, &error);
    ASSERT_TRUE(gif) << error;
    EXPECT_EQ(gif->width, 512);
    EXPECT_EQ(gif->height, 768);
    EXPECT_EQ(gif->frames.size(), 60u);
    EXPECT_TRUE(gif->loopsForever);
    EXPECT_LE(std::filesystem::file_size(file), 4u * 1024 * 1024);
}

}  // namespace
