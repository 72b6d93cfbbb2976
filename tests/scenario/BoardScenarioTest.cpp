#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <numeric>
#include <optional>
#include <regex>
#include <sstream>
#include <thread>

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
        std::vector<std::string> args{"--headless", "--data-dir", data,           "--seed",
                                      "1",          "--clock",    "1700000000",   "--open",
                                      kPicture,     "--script",   script.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return test::RunGame(args, dir.path());
    }
    std::string Prefs() { return test::RunGame({"--print-prefs", "--data-dir", data}, dir.path()).out; }

    // Screen centres of the board's cells by cell key ("3_0"), read from a dump.
    static std::map<std::string, Point> CellCentres(const std::string& dump) {
        std::map<std::string, Point> cells;
        const std::regex cell(
            R"re("path": "[^"]*/Canvas/(\d+_\d+)", "rect": \[([-\d.e]+), ([-\d.e]+), ([-\d.e]+), ([-\d.e]+)\])re");
        for (std::sregex_iterator it(dump.begin(), dump.end(), cell), end; it != end; ++it) {
            const auto& m = *it;
            cells[m[1]] = {std::stof(m[2]) + std::stof(m[4]) / 2, std::stof(m[3]) + std::stof(m[5]) / 2};
        }
        return cells;
    }

    // The painted cells of the picture's record, as the next start would read them.
    std::vector<std::string> StoredRecord() {
        const auto prefs = test::RunGame({"--print-prefs", "--data-dir", data}, dir.path());
        EXPECT_EQ(prefs.exitCode, 0) << prefs.err;
        std::smatch record;
        if (!std::regex_search(prefs.out, record, std::regex(R"re("food_001": "([^"]*)")re"))) {
            ADD_FAILURE() << "no record: " << prefs.out;
            return {};
        }
        const std::string text = record[1];
        EXPECT_TRUE(text.empty() || text.back() == ':') << "a record is never cut mid-key: " << text;
        std::vector<std::string> cells;
        for (size_t at = 0, colon; (colon = text.find(':', at)) != std::string::npos; at = colon + 1)
            cells.push_back(text.substr(at, colon - at));
        return cells;
    }

    // A cell of colour 1 and where on the screen a tap paints it.
    struct CellTap {
        int x, y;
        Point centre;
        std::string Key() const { return std::to_string(y) + "," + std::to_string(x); }  // its progress key
        std::string Line() const { return "tap " + std::to_string(centre.x) + " " + std::to_string(centre.y) + "\n"; }
    };

    // The cells of colour 1 a tap can reach (over the board, not under the palette strip),
    // bottom row first.
    static std::vector<CellTap> TappableCells(const std::map<std::string, Point>& centres) {
        std::vector<CellTap> cells;
        for (const auto& [x, y] : FirstColourCells()) {
            const auto it = centres.find(std::to_string(x) + "_" + std::to_string(y));
            EXPECT_NE(it, centres.end());
            if (it != centres.end() && it->second.y >= 485 && it->second.y <= 1920) cells.push_back({x, y, it->second});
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
    for (const CellTap& cell : TappableCells(centres)) {
        paint << cell.Line();
        expectedRecord += cell.Key() + ":";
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

// A game that reads its script from one pipe and writes a `dump` into another at each
// checkpoint, so the test knows which lines have run; it then waits for the next lines.
class PipedGame {
public:
    PipedGame(std::vector<std::string> args, const std::filesystem::path& dir)
        : script_(dir / "script"), reply_(dir / "reply"), journal_(dir / "data" / "prefs.db-wal") {
        if (!std::filesystem::exists(script_)) test::MakePipe(script_);
        if (!std::filesystem::exists(reply_)) test::MakePipe(reply_);
        args.insert(args.end(), {"--script", script_.string()});
        game_.emplace(args, dir);
        feed_.open(script_);
    }

    // Returns the dump made once the game has run `lines`; it then waits for more.
    std::string RunUntil(const std::string& lines) {
        feed_ << lines << "dump " << reply_.string() << "\n" << std::flush;
        std::string dump = test::ReadFile(reply_);
        lastCommit_ = JournalSize();
        return dump;
    }

    // Gives the game `lines` and returns within a millisecond of its first commit of them, so
    // that it is still at work; false when nothing comes within ten seconds. It looks once a
    // millisecond rather than spinning: on a loaded machine a spinning test takes the very core
    // the game it waits for needs.
    bool StartOn(const std::string& lines) {
        feed_ << lines << std::flush;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (JournalSize() == lastCommit_) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    test::GameRun Kill() { return game_->Kill(); }

private:
    // Every commit appends to the write-ahead log (a test never writes enough for it to be
    // folded back and start over); its time stamp is too coarse to tell two commits apart.
    off_t JournalSize() const {
        struct stat st {};
        ::stat(journal_.c_str(), &st);
        return st.st_size;
    }

    std::filesystem::path script_, reply_, journal_;
    std::optional<test::RunningGame> game_;
    std::ofstream feed_;
    off_t lastCommit_ = 0;
};

// Each trial paints a third of colour 1: half known to be done, then the kill lands while
// the game paints the rest. What was painted stays; what was in flight may be lost.
TEST_F(BoardScenarioTest, KilledWhilePaintingKeepsEveryCellItHadPainted) {
    std::vector<std::string> taps, keys;  // script lines and the progress keys they paint, in order
    std::vector<std::string> kept;        // the record after the last kill
    constexpr size_t kTrials = 3;
    for (size_t trial = 0; trial < kTrials; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        PipedGame game({"--headless", "--data-dir", data, "--seed", "1", "--clock", "1700000000", "--open", kPicture},
                       dir.path());
        const std::string board = game.RunUntil(kOpenAndZoom);
        if (taps.empty()) {
            for (const CellTap& cell : TappableCells(CellCentres(board))) {
                taps.push_back(cell.Line());
                keys.push_back(cell.Key());
            }
            ASSERT_GE(taps.size(), 3 * kTrials);
        }
        const size_t begin = taps.size() * trial / kTrials, end = taps.size() * (trial + 1) / kTrials;
        const size_t confirmed = (begin + end) / 2;
        auto lines = [&](size_t from, size_t to) {
            return std::accumulate(taps.begin() + from, taps.begin() + to, std::string());
        };
        game.RunUntil(lines(begin, confirmed));
        ASSERT_TRUE(game.StartOn(lines(confirmed, end))) << "the game paints";
        EXPECT_EQ(game.Kill().exitCode, 128 + SIGKILL);

        const std::vector<std::string> stored = StoredRecord();
        std::vector<std::string> mustHave = kept;
        mustHave.insert(mustHave.end(), keys.begin() + begin, keys.begin() + confirmed);
        for (const std::string& cell : mustHave)
            EXPECT_NE(std::find(stored.begin(), stored.end(), cell), stored.end()) << cell << " is lost";
        auto next = keys.begin();
        for (const std::string& cell : stored) {
            next = std::find(next, keys.begin() + end, cell);
            ASSERT_NE(next, keys.begin() + end) << "the record holds only painted cells, in painting order";
        }
        kept = stored;
        for (const auto& entry : std::filesystem::directory_iterator(data))
            EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos)
                << "the store opens undamaged";
    }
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
