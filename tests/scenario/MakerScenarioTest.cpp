#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/image/Bitmap.h"
#include "engine/image/Color.h"
#include "engine/storage/Prefs.h"
#include "scenario/GameProcess.h"
#include "support/ScopedDataDir.h"

namespace {

namespace fs = std::filesystem;

const fs::path kPhoto = fs::path(TESTS_DIR) / "game/maker/fixtures/photo.png";
constexpr const char* kToMaker = "wait 2.5\ntapnode bottom/btn_cz\nwait 0.5\n";

// The picture maker through the real game, as a player with a camera pointed at a photo.
class MakerScenarioTest : public ::testing::Test {
protected:
    test::ScopedDataDir dir;
    const fs::path data = dir.path() / "data";

    // A player past the tutorial who has signed in today, so the home screen is bare.
    void SetUp() override {
        fs::create_directories(data);
        engine::Prefs::Open(data / "prefs.db");
        engine::Prefs::SetInt("20200309A", 0);
        engine::Prefs::SetInt("teach", 1);
        engine::Prefs::SetInt("login_date", 20231114);
        engine::Prefs::SetInt("login_index", 2);
        engine::Prefs::Close();
    }

    test::GameRun Play(const std::string& lines) {
        const auto script = dir.path() / "script.txt";
        std::ofstream(script) << lines;
        return test::RunGame({"--headless", "--data-dir", data.string(), "--seed", "1", "--clock", "1700000000",
                              "--camera", kPhoto.string(), "--script", script.string()},
                             dir.path());
    }
    std::string Prefs() { return test::RunGame({"--print-prefs", "--data-dir", data.string()}, dir.path()).out; }
    std::string Dump(const std::string& name) { return test::ReadFile(dir.path() / name); }
    std::string DumpLine(const std::string& name) { return "dump " + (dir.path() / name).string() + "\n"; }

    static std::optional<std::string> StoredText(const std::string& prefs, const std::string& key) {
        const std::regex entry("\"" + key + "\": \"([^\"]*)\"");
        std::smatch m;
        if (!std::regex_search(prefs, m, entry)) return std::nullopt;
        return m[1].str();
    }
};

// What the camera routine must make of the photo, written out from the rules: the photo
// handed over as a back camera's sensor sees it (a quarter turn), sampled at single-precision
// ratios, each channel cut to a multiple of 112, and turned back upright.
engine::Bitmap ExpectedPicture(const engine::Bitmap& photo) {
    const int w = photo.width(), h = photo.height();
    const float ratioX = static_cast<float>(h) / 64, ratioY = static_cast<float>(w) / 64;
    engine::Bitmap picture(64, 64);
    for (int v = 0; v < 64; ++v)
        for (int u = 0; u < 64; ++u) {
            const int a = static_cast<int>(static_cast<float>(63 - v) * ratioX);  // sensor column
            const int b = static_cast<int>(static_cast<float>(u) * ratioY);       // sensor row
            const engine::Color c = photo.GetPixel(b, h - 1 - a);
            auto cut = [](float channel) { return engine::Color::ToByte(channel) / 112 * 112; };
            picture.SetPixel(u, v, engine::Color::FromBytes(cut(c.r), cut(c.g), cut(c.b)));
        }
    return picture;
}

struct CellPlace {
    float x, y;
};

// The screen centre of each board cell (its key "x_y") in a dump.
std::map<std::string, CellPlace> BoardCells(const std::string& dump) {
    std::map<std::string, CellPlace> cells;
    const std::regex cell(R"re(/Canvas/(\d+_\d+)", "rect": \[([-\d.e]+), ([-\d.e]+), ([-\d.e]+), ([-\d.e]+)\])re");
    for (auto it = std::sregex_iterator(dump.begin(), dump.end(), cell); it != std::sregex_iterator(); ++it)
        cells[(*it)[1]] = {std::stof((*it)[2]) + std::stof((*it)[4]) / 2,
                           std::stof((*it)[3]) + std::stof((*it)[5]) / 2};
    return cells;
}

TEST_F(MakerScenarioTest, SaveACameraPictureColourItAndDeleteIt) {
    // Save what the camera sees.
    const auto saved =
        Play(std::string(kToMaker) + "tapnode camera\nwait 1\ntapnode btn_save\nwait 0.5\n" + DumpLine("list.json"));
    ASSERT_EQ(saved.exitCode, 0) << saved.err;
    const auto list = StoredText(Prefs(), "produce");
    ASSERT_TRUE(list) << Prefs();
    ASSERT_EQ(list->back(), ';');
    const fs::path file = list->substr(0, list->size() - 1);
    EXPECT_EQ(file.parent_path(), fs::absolute(data).lexically_normal());
    EXPECT_TRUE(std::regex_match(file.filename().string(), std::regex(R"(Photo_\d{4}(-\d\d){5}-\d{3}\.png)")));
    const std::string cellName = file.stem().string();
    EXPECT_NE(Dump("list.json").find("Scroller/Content/" + cellName + "/card"), std::string::npos);

    const auto picture = engine::Bitmap::LoadFile(file);
    const auto photo = engine::Bitmap::LoadFile(kPhoto);
    ASSERT_TRUE(picture && photo);
    ASSERT_EQ(picture->width(), 64);
    ASSERT_EQ(picture->height(), 64);
    EXPECT_EQ(picture->Pixels(), ExpectedPicture(*photo).Pixels());

    // Open it from the list on the board, as the colouring board shows it.
    const std::string toBoard = std::string(kToMaker) + "tapnode " + cellName +
                                "\nwait 0.5\ntapnode btn_enter\nwait 1\n" +
                                "tapnode color_scorll/page_1/c1\npinch 540 1200 200 200 0.05\nwait 0.2\n";
    const auto opened = Play(toBoard + DumpLine("board.json"));
    ASSERT_EQ(opened.exitCode, 0) << opened.err;
    const std::string board = Dump("board.json");
    EXPECT_NE(board.find("\"scene\": 2"), std::string::npos);

    // Paint a few cells of the first colour (the colour of the bottom-left pixel), go back.
    const engine::Color first = picture->GetPixel(0, 0);
    std::ostringstream paint;
    paint << toBoard;
    std::string record;
    int painted = 0;
    for (const auto& [key, place] : BoardCells(board)) {
        const int x = std::stoi(key.substr(0, key.find('_'))), y = std::stoi(key.substr(key.find('_') + 1));
        if (painted == 5 || picture->GetPixel(x, y) != first || place.y < 600 || place.y > 1700) continue;
        if (place.x < 40 || place.x > 1040) continue;
        paint << "tap " << place.x << " " << place.y << "\n";
        record += std::to_string(y) + "," + std::to_string(x) + ":";
        ++painted;
    }
    ASSERT_EQ(painted, 5);
    // The way back leads to the 创作 tab it came from.
    paint << "tapnode btn_return\nwait 2.5\n" << DumpLine("back.json");
    const auto coloured = Play(paint.str());
    ASSERT_EQ(coloured.exitCode, 0) << coloured.err;
    EXPECT_EQ(StoredText(Prefs(), file.string()), record) << "the creation's progress, under its full path";
    EXPECT_NE(Dump("back.json").find(cellName + "/detail\", \"rect\""), std::string::npos);
    EXPECT_NE(Dump("back.json").find("\"text\": \"已涂色 1%\""), std::string::npos) << Dump("back.json");
    EXPECT_EQ(StoredText(Prefs(), "finished_list").value_or(""), "")
        << "a creation is never a finished catalogue picture";

    // Delete it from its preview: the game asks first, and 取消 keeps it.
    const auto kept =
        Play(std::string(kToMaker) + "tapnode " + cellName + "\nwait 0.5\ntapnode btn_delete\nwait 0.5\n" +
             DumpLine("asked.json") + "tapnode ConfirmDialog/box/btn_cancel\nwait 0.3\n");
    ASSERT_EQ(kept.exitCode, 0) << kept.err;
    EXPECT_NE(Dump("asked.json").find("\"text\": \"删除这幅作品？\""), std::string::npos) << Dump("asked.json");
    EXPECT_TRUE(fs::exists(file)) << "取消 keeps the creation";
    const auto deleted =
        Play(std::string(kToMaker) + "tapnode " + cellName + "\nwait 0.5\ntapnode btn_delete\nwait 0.5\n" +
             "tapnode ConfirmDialog/box/btn_confirm\nwait 0.5\n" + DumpLine("deleted.json"));
    ASSERT_EQ(deleted.exitCode, 0) << deleted.err;
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(StoredText(Prefs(), "produce"), "");
    EXPECT_EQ(Dump("deleted.json").find(cellName), std::string::npos);
    EXPECT_NE(Dump("deleted.json").find("Scroller/Content/camera/card"), std::string::npos);
}

// The name the palette switch's knob shows in a dump.
std::string KnobText(const std::string& dump) {
    const std::regex knob(R"re("path": "[^"]*btn_palette/knob/Text", "rect": \[[^\]]*\], "text": "([^"]*)")re");
    std::smatch m;
    return std::regex_search(dump, m, knob) ? m[1].str() : "<no knob>";
}

TEST_F(MakerScenarioTest, ThePaletteSwitchMakesANaturalPictureAndTheNextRunKeepsIt) {
    const std::string live = std::string(kToMaker) + "tapnode camera\nwait 1\n";
    const auto run = Play(live + DumpLine("classic.json") + "tapnode btn_palette\nwait 0.5\n" +
                          DumpLine("natural.json") + "tapnode btn_save\nwait 0.5\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(KnobText(Dump("classic.json")), "经典");
    EXPECT_EQ(KnobText(Dump("natural.json")), "自然");
    const std::string prefs = Prefs();
    EXPECT_NE(prefs.find("\"produce_palette\": 1"), std::string::npos) << prefs;

    // A creation like any other, with at most the slider's 13 colours, none of them a speck.
    const auto list = StoredText(prefs, "produce");
    ASSERT_TRUE(list && !list->empty()) << prefs;
    const auto picture = engine::Bitmap::LoadFile(list->substr(0, list->size() - 1));
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width(), 64);
    ASSERT_EQ(picture->height(), 64);
    std::map<std::string, int> cells;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const engine::Color c = picture->GetPixel(x, y);
            ++cells[std::to_string(engine::Color::ToByte(c.r)) + "," + std::to_string(engine::Color::ToByte(c.g)) +
                    "," + std::to_string(engine::Color::ToByte(c.b))];
        }
    EXPECT_LE(cells.size(), 13u);
    EXPECT_GE(cells.size(), 4u);
    for (const auto& [colour, count] : cells) EXPECT_GE(count, 4) << colour;

    const auto next = Play(live + DumpLine("again.json"));
    ASSERT_EQ(next.exitCode, 0) << next.err;
    EXPECT_EQ(KnobText(Dump("again.json")), "自然");
}

TEST_F(MakerScenarioTest, HeadlessWithoutACameraWarnsAndStaysLive) {
    const auto script = dir.path() / "script.txt";
    std::ofstream(script) << kToMaker << "tapnode camera\nwait 1\ntapnode btn_save\nwait 0.2\n"
                          << DumpLine("live.json");
    const auto run = test::RunGame(
        {"--headless", "--data-dir", data.string(), "--clock", "1700000000", "--script", script.string()}, dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("toast: 未检测到摄像头"), std::string::npos) << run.err;
    EXPECT_NE(Dump("live.json").find("camPanel/btn_save"), std::string::npos) << "still live";
    EXPECT_FALSE(StoredText(Prefs(), "produce").has_value()) << "nothing was saved";
}

// A FIFO given as the camera, or lying in the data folder under a creation's name, would hold
// the game in open() for ever: the maker opens, says it sees no camera and lists no such
// creation, and the run ends.
TEST_F(MakerScenarioTest, AFifoAsTheCameraOrACreationNeverHoldsTheGame) {
    const fs::path fifo = dir.path() / "camera.png";
    const fs::path creation = fs::absolute(data / "Photo_2023-11-14-22-13-20-000.png");
    for (const fs::path& path : {fifo, creation}) ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    engine::Prefs::Open(data / "prefs.db");
    engine::Prefs::SetString("produce", creation.string() + ";");
    engine::Prefs::Close();
    const auto script = dir.path() / "script.txt";
    std::ofstream(script) << kToMaker << "tapnode camera\nwait 1\n" << DumpLine("fifo.json");
    const auto run = test::RunGame({"--headless", "--data-dir", data.string(), "--clock", "1700000000", "--camera",
                                    fifo.string(), "--script", script.string()},
                                   dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("camera " + fifo.string() + ": neither a picture, a folder nor a capture device"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("toast: 未检测到摄像头"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("1 missing or damaged, kept in the list; 0 repeated, left out); the first: \"" +
                           creation.string() + "\""),
              std::string::npos)
        << run.err;
    EXPECT_EQ(Dump("fifo.json").find(creation.stem().string()), std::string::npos);
    EXPECT_EQ(StoredText(Prefs(), "produce"), creation.string() + ";") << "the entry is kept";
}

// Every PNG of the maker's naming in the data folder.
std::vector<std::string> CreationFiles(const fs::path& data) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(data))
        if (std::regex_match(e.path().filename().string(), std::regex(R"(Photo_[-\d]+( \d+)?\.png)")))
            names.push_back(e.path().filename().string());
    return names;
}

// Waits until a file whose name ends in ".png" is given its name in `folder`, as a save's
// last step on the disk does; false when none comes within ten seconds.
bool WaitForANamedPng(int watch) {
    pollfd ready{watch, POLLIN, 0};
    alignas(inotify_event) char buffer[4096];
    while (::poll(&ready, 1, 10'000) > 0) {
        const ssize_t n = ::read(watch, buffer, sizeof buffer);
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->len > 0 && std::string_view(event->name).ends_with(".png")) return true;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    return false;
}

// The game is killed the moment a creation's file takes its name, before or just after it
// stores the list; and a folder holds a creation a killed run never listed. After each kill
// the next start lists every creation file (and so shows it: each one reads as a picture).
TEST_F(MakerScenarioTest, AKillWhileSavingLeavesNoCreationUnseen) {
    // What a run killed between the two steps leaves: a file no list entry names.
    fs::copy_file(kPhoto, data / "Photo_2023-11-14-22-13-20-000.png");
    int between = 0;  // kills that landed after the file and before the list
    constexpr int kTrials = 4;
    for (int trial = 0; trial <= kTrials; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        const auto shown = Play(std::string(kToMaker) + DumpLine("list.json"));
        ASSERT_EQ(shown.exitCode, 0) << shown.err;
        const auto list = StoredText(Prefs(), "produce").value_or("");
        for (const std::string& name : CreationFiles(data))
            EXPECT_NE(list.find("/" + name + ";"), std::string::npos) << name << " is not listed";
        if (trial == 0) {
            EXPECT_NE(Dump("list.json").find("Scroller/Content/Photo_2023-11-14-22-13-20-000/"), std::string::npos);
        }
        for (const auto& e : fs::directory_iterator(data))
            EXPECT_FALSE(e.path().string().ends_with(".part")) << "an unfinished save is cleared away";
        if (trial == kTrials) break;

        const int watch = ::inotify_init1(IN_CLOEXEC);
        ASSERT_GE(::inotify_add_watch(watch, data.c_str(), IN_MOVED_TO | IN_CREATE), 0);
        const auto script = dir.path() / ("kill" + std::to_string(trial));
        test::MakePipe(script);
        test::RunningGame game({"--headless", "--data-dir", data.string(), "--seed", "1", "--clock", "1700000000",
                                "--camera", kPhoto.string(), "--script", script.string()},
                               dir.path());
        std::ofstream feed(script);
        feed << kToMaker << "tapnode camera\nwait 1\ntapnode btn_save\n" << std::flush;
        EXPECT_TRUE(WaitForANamedPng(watch)) << "the save reaches the disk";
        EXPECT_EQ(game.Kill().exitCode, 128 + SIGKILL);
        ::close(watch);
        const auto stored = StoredText(Prefs(), "produce").value_or("");
        for (const std::string& name : CreationFiles(data))
            if (stored.find("/" + name + ";") == std::string::npos) ++between;
    }
    RecordProperty("kills_between_file_and_list", between);
}

// A creation's cell is named after its file, and a file name may hold any bytes but "/":
// the dump stays valid JSON.
TEST_F(MakerScenarioTest, ADumpOfACreationWithAnyBytesInItsNameIsValidJson) {
    const fs::path file = data / "Photo_\xff\x01\"x.png";
    fs::copy_file(kPhoto, file);
    engine::Prefs::Open(data / "prefs.db");
    engine::Prefs::SetString("produce", file.string() + ";");
    engine::Prefs::Close();
    const auto run = Play(std::string(kToMaker) + DumpLine("list.json"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(Dump("list.json").find("Scroller/Content/Photo_\\ufffd\\u0001\\\"x/card\""), std::string::npos)
        << Dump("list.json");
}

}  // namespace
