/*
 * Drives the real game as a separate headless process through the catalogue and judges it by node
 * dumps, screenshots and printed preferences. Each test picks a picture out of the XML tables,
 * writes a script that begins by closing the sign-in, and plays it with a fixed seed and clock.
 * Runs share nothing but the data folder, so one run can measure where things lie and the next can
 * tap there. Preferences are seeded straight into the store between runs, and the store is closed
 * again before the game starts.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/core/Vec2.h"
#include "engine/image/Bitmap.h"
#include "engine/storage/Prefs.h"
#include "scenario/GameProcess.h"
#include "support/ScopedDataDir.h"

namespace {

struct Picture {
    // level is the id that PriceOf looks up; the tests take ilock 0 as free and 2 as locked behind
    // coins.
    int id = 0, level = 0, ilock = 0, index = 0;  // index: its place in its category's row
    // folder is joined to name with nothing between them, so any separator has to come from the
    // table's path.
    std::string name, folder;
    bool firstRow = false;
};

// The pictures as the tables give them, each with its place in the catalogue.
std::vector<Picture> Pictures() {
    // The loads use EXPECT because ASSERT cannot be used in a function that returns a value. After
    // a failed load the loops find no elements, and the callers' own check for a picture then
    // stops the test.
    pugi::xml_document categories, pictures;
    const std::string config = std::string(ASSETS_DIR) + "/Config/";
    EXPECT_TRUE(categories.load_file((config + "Config_Classify.xml").c_str()));
    EXPECT_TRUE(pictures.load_file((config + "Config_Texture.xml").c_str()));
    std::map<int, std::string> folders;
    for (auto c : categories.child("root").children("Config_Classify"))
        folders[c.attribute("id").as_int()] = c.attribute("path").as_string();
    std::vector<Picture> out;
    std::map<int, int> counts;
    std::optional<int> firstCategory;
    for (auto p : pictures.child("root").children("Config_Texture")) {
        const int category = p.attribute("classify").as_int();
        // The first row is the category of the first picture in the texture table, whatever comes
        // first in the category table.
        if (!firstCategory) firstCategory = category;
        // The post-increment gives each category its own count from zero: pictures of categories
        // A, B, A get the indexes 0, 0, 1. A category without an entry yields an empty folder
        // rather than an error.
        out.push_back({p.attribute("id").as_int(), p.attribute("level").as_int(), p.attribute("ilock").as_int(),
                       counts[category]++, p.attribute("name").as_string(), folders[category],
                       category == *firstCategory});
    }
    return out;
}

// A free picture among the first ones of the first row, other than the tutorial's.
std::optional<Picture> FreePictureInSight() {
    // The scripts that use this tap the card without sliding the row, hence the limit to the first
    // two places. Both tables are parsed anew on each call, and the picture is returned as a copy.
    for (const Picture& p : Pictures())
        if (p.firstRow && p.index < 2 && p.ilock == 0 && p.id != 186) return p;
    return std::nullopt;
}

std::int64_t PriceOf(int level) {
    pugi::xml_document prices;
    EXPECT_TRUE(prices.load_file((std::string(ASSETS_DIR) + "/Config/Config_Price.xml").c_str()));
    for (auto p : prices.child("root").children("Config_Price"))
        if (p.attribute("id").as_int() == level) return p.attribute("price").as_llong();
    // A missing level marks the test as failed but lets it run on with a price of 0.
    ADD_FAILURE() << "no price for level " << level;
    return 0;
}

// A node's screen rectangle, read from a dump.
std::optional<engine::Rect> RectOf(const std::string& dump, const std::string& pathEnd) {
    // The marker includes the quote that closes the path, so "card/thumbnail" does not match
    // "card/thumbnail/child". Only the end of the path is compared and the first match wins; the
    // leading "/Canvas/" in cell lookups keeps 3_4 from matching 13_4.
    const std::string marker = pathEnd + "\", \"rect\": [";
    const size_t at = dump.find(marker);
    if (at == std::string::npos) return std::nullopt;
    engine::Rect r;
    // All four numbers must parse, so a cut-off rectangle counts as no rectangle.
    if (std::sscanf(dump.c_str() + at + marker.size(), "%f, %f, %f, %f", &r.x, &r.y, &r.w, &r.h) != 4)
        return std::nullopt;
    return r;
}

// Picking a picture from the catalogue, colouring it on the board and coming back, through
// the real game, as a QA script would.
class CatalogueScenarioTest : public ::testing::Test {
protected:
    test::ScopedDataDir dir;
    // Built from dir, so it must stay declared after it: members are initialised in declaration
    // order.
    const std::filesystem::path data = dir.path() / "data";
    // Day D: the sign-in opens by itself on every start until it is collected.
    static constexpr const char* kHome = "wait 2.5\ntapnode btn_close_login\nwait 0.5\n";

    // A player who has been through the tutorial, with the given coins.
    void SetUp() override {
        // A brief run comes first so that the game writes its own start-up entries, and the flag
        // below is added to a store the game has made.
        ASSERT_EQ(Play("wait 0.1\n").exitCode, 0);
        engine::Prefs::Open(data / "prefs.db");
        engine::Prefs::SetInt("teach", 1);
        engine::Prefs::Close();
    }
    void SetCoins(std::int64_t coins) {
        engine::Prefs::Open(data / "prefs.db");
        // Coins are kept as text, not as an integer, which is why the printed preferences show
        // them in quotes.
        engine::Prefs::SetString("coin", std::to_string(coins));
        engine::Prefs::Close();
    }
    test::GameRun Play(const std::string& lines) {
        const auto script = dir.path() / "script.txt";
        // The unnamed stream is destroyed at the end of this statement, so the script is flushed
        // and closed before the game reads it. Each call overwrites the previous script.
        std::ofstream(script) << lines;
        return test::RunGame({"--headless", "--data-dir", data.string(), "--seed", "1", "--clock", "1700000000",
                              "--script", script.string()},
                             dir.path());
    }
    std::string Prefs() { return test::RunGame({"--print-prefs", "--data-dir", data.string()}, dir.path()).out; }
    std::string File(const std::string& name) const { return (dir.path() / name).string(); }

    // Moves the first row sideways by `distance` with a finger that rests before it lets go,
    // so nothing glides on.
    static std::string SlideFirstRow(float distance, float y) {
        std::ostringstream s;
        // Long distances are split into drags of at most 800, so the finger never goes left of x =
        // 185: a distance of 1860 becomes 800, 800 and 260. A distance of zero gives an empty
        // script.
        for (float left = distance; left > 0; left -= 800) {
            const float step = std::min(left, 800.f);
            // The opening move from 1000 to 985 is not counted in the distance; step is measured
            // from 985 on.
            s << "down 1000 " << y << "\nmove 985 " << y << "\nmove " << 985 - step << " " << y << "\nwait 1\nup\n";
        }
        return s.str();
    }
};

// Two runs are needed because the cell to tap is known only once the board has been laid out. The
// first opens the board and dumps it without painting; the second repeats the same steps, so the
// measured position still holds, and then paints.
TEST_F(CatalogueScenarioTest, APaintedCellShowsInColourOnTheThumbnailAfterTheBoard) {
    const std::optional<Picture> picture = FreePictureInSight();
    ASSERT_TRUE(picture) << "a free picture in sight at the start";
    const auto source =
        engine::Bitmap::LoadFile(std::string(ASSETS_DIR) + "/Textures/" + picture->folder + picture->name + ".png");
    ASSERT_TRUE(source);
    const std::string open = std::string(kHome) + "tapnode " + picture->name +
                             "/thumbnail\nwait 1\npinch 540 1200 200 200 0.05\nwait 0.2\ntapnode btn_auto\nwait 0.2\n";

    // The home prefix is cut off open and put back in front, to slip a screenshot and a dump of
    // the untouched catalogue in before the card is tapped.
    const auto first = Play(std::string(kHome) + "shot " + File("before.png") + "\ndump " + File("home.json") + "\n" +
                            open.substr(std::string(kHome).size()) + "dump " + File("board.json") + "\n");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const std::string board = test::ReadFile(File("board.json"));
    ASSERT_NE(board.find("\"scene\": 2"), std::string::npos) << "the tap opened the board";

    // A cell in sight whose colour differs from its grey.
    std::optional<std::pair<int, int>> cell;
    engine::Vec2 at;
    for (int y = 0; y < source->height() && !cell; ++y)
        for (int x = 0; x < source->width() && !cell; ++x) {
            const engine::Color c = source->GetPixel(x, y);
            // Cells whose channels differ from their grey by less than 0.1 in total are skipped,
            // as painting them would hardly show. Pure red has a grey of 0.299 and a total of
            // 0.701 + 0.299 + 0.299 = 1.299, so it qualifies.
            const float grey = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
            const auto r = RectOf(board, "/Canvas/" + std::to_string(x) + "_" + std::to_string(y));
            if (!r || std::abs(c.r - grey) + std::abs(c.g - grey) + std::abs(c.b - grey) < 0.1f) continue;
            at = {r->x + r->w / 2, r->y + r->h / 2};
            // Only a centre within this middle band is accepted. Setting cell ends both loops at
            // once, so at still holds that cell's centre afterwards.
            if (at.y > 600 && at.y < 1700 && at.x > 100 && at.x < 980) cell = {{x, y}};
        }
    ASSERT_TRUE(cell);

    const auto painted = Play(open + "tap " + std::to_string(at.x) + " " + std::to_string(at.y) +
                              "\nwait 0.5\ntapnode btn_return\nwait 1\nshot " + File("after.png") + "\n");
    ASSERT_EQ(painted.exitCode, 0) << painted.err;
    // The record is row before column, the reverse of the pair: x = 3, y = 7 is stored as "7,3:".
    // Matching the closing quote as well proves that no other cell was recorded.
    EXPECT_NE(Prefs().find("\"" + picture->name + "\": \"" + std::to_string(cell->second) + "," +
                           std::to_string(cell->first) + ":\""),
              std::string::npos)
        << Prefs();

    // Where that cell lies on the thumbnail: grey before, its own colour after.
    const auto thumb = RectOf(test::ReadFile(File("home.json")), picture->name + "/thumbnail");
    ASSERT_TRUE(thumb);
    // The picture is fitted whole and centred, so the smaller scale applies and the other
    // direction has margins. With a 300 x 360 thumbnail and a 50 x 40 picture, k is 6 and the
    // margin above is 60; cell (3, 7) is then sampled 21 right of and 105 below the thumbnail's
    // corner. The rectangle comes from the first run, so this also relies on the catalogue
    // returning unscrolled.
    const float k = std::min(thumb->w / source->width(), thumb->h / source->height());
    const int sx = static_cast<int>(thumb->x + (thumb->w - source->width() * k) / 2 + (cell->first + 0.5f) * k);
    const int sy = static_cast<int>(thumb->y + (thumb->h - source->height() * k) / 2 + (cell->second + 0.5f) * k);
    const auto before = engine::Bitmap::LoadFile(File("before.png"));
    const auto after = engine::Bitmap::LoadFile(File("after.png"));
    ASSERT_TRUE(before && after);
    const engine::Color c = source->GetPixel(cell->first, cell->second);
    const auto byte = [](float v) { return static_cast<int>(engine::Color::ToByte(v)); };
    const engine::Color was = before->GetPixel(sx, sy), is = after->GetPixel(sx, sy);
    EXPECT_EQ(byte(was.r), byte(was.g)) << "grey before";
    EXPECT_EQ(byte(was.g), byte(was.b));
    // One byte step of difference is allowed for rounding; the grey check above needs none, since
    // it compares channels of the same pixel.
    EXPECT_NEAR(byte(is.r), byte(c.r), 1) << "in colour after";
    EXPECT_NEAR(byte(is.g), byte(c.g), 1);
    EXPECT_NEAR(byte(is.b), byte(c.b), 1);
}

// A fast double tap on a card: the first tap opens the board, and the second press, made
// before the board was there, must not reach it (no tap zoom, no cell marked wrong). The
// board then looks exactly as after a single tap.
TEST_F(CatalogueScenarioTest, ADoubleTapOnACardOpensTheBoardAsASingleTapWould) {
    const std::optional<Picture> picture = FreePictureInSight();
    ASSERT_TRUE(picture);
    ASSERT_EQ(Play(std::string(kHome) + "dump " + File("home.json") + "\n").exitCode, 0);
    const auto card = RectOf(test::ReadFile(File("home.json")), picture->name + "/thumbnail");
    ASSERT_TRUE(card);
    std::ostringstream at;
    at << card->x + card->w / 2 << " " << card->y + card->h / 2;
    const std::string tap = "tap " + at.str() + "\n";
    // Starts a fresh game for each variant and leaves its screenshot and dump under the given
    // name, returning the dump.
    const auto board = [&](const std::string& taps, const char* name) {
        const auto run = Play(std::string(kHome) + taps + "frames 1\nwait 1\nshot " + File(std::string(name) + ".png") +
                              "\ndump " + File(std::string(name) + ".json") + "\n");
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return test::ReadFile(File(std::string(name) + ".json"));
    };
    // "frames 2" takes the place of the second tap, to keep both runs level in time for the pixel
    // comparison below.
    const std::string single = board(tap + "frames 2\n", "single");
    const std::string twice = board(tap + tap, "double");
    ASSERT_NE(single.find("\"scene\": 2"), std::string::npos);
    ASSERT_NE(twice.find("\"scene\": 2"), std::string::npos) << "the first tap opened the board";
    // The first cell the board lists, as large in both.
    const size_t listed = single.find("/Canvas/");
    ASSERT_NE(listed, std::string::npos);
    // Cuts the path out up to its closing quote, which is the form RectOf expects, so the same
    // cell can be looked up in both dumps.
    const std::string name = single.substr(listed, single.find('"', listed) - listed);
    const auto cell = RectOf(single, name);
    const auto same = RectOf(twice, name);
    ASSERT_TRUE(cell && same) << name;
    EXPECT_EQ(same->w, cell->w) << "no tap zoom";
    const auto first = engine::Bitmap::LoadFile(File("single.png"));
    const auto second = engine::Bitmap::LoadFile(File("double.png"));
    ASSERT_TRUE(first && second);
    // Comparing whole screenshots also catches changes that the one cell's width would miss, such
    // as a mark or a shifted board.
    EXPECT_TRUE(first->GetPixels() == second->GetPixels()) << "no cell marked, nothing moved";
}

TEST_F(CatalogueScenarioTest, ACoinUnlockWritesTheRecordAndTheCellThenOpensTheBoard) {
    std::optional<Picture> picture;
    for (const Picture& p : Pictures())
        if (p.firstRow && p.ilock == 2) {
            picture = p;
            break;
        }
    ASSERT_TRUE(picture) << "a coin-locked picture in the first row";
    const std::int64_t price = PriceOf(picture->level);
    // The 7 left over shows that exactly the price was taken, and once: with a price of 500, 507
    // becomes 7.
    SetCoins(price + 7);
    // Slide the row until the picture's cell sits in the middle of the screen.
    const float slide = std::max(0.f, picture->index * 400.f - 340);
    // The same card is tapped twice: while locked it brings up the purchase dialog, and once the
    // reward pop-up is closed it opens the board.
    const auto run =
        Play(std::string(kHome) + SlideFirstRow(slide, 1500) + "tapnode " + picture->name +
             "/thumbnail\nwait 0.5\ndump " + File("dialog.json") + "\ntapnode UnlockPanel/Image/btn_buy\nwait 0.5\n" +
             "tapnode btn_close_reward\nwait 0.5\ndump " + File("unlocked.json") + "\ntapnode " + picture->name +
             "/thumbnail\nwait 1\ndump " + File("board.json") + "\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string dialog = test::ReadFile(File("dialog.json"));
    EXPECT_NE(dialog.find("是否花费" + std::to_string(price) + "金币解锁画稿？"), std::string::npos)
        << dialog.substr(0, 3000);
    const std::string unlocked = test::ReadFile(File("unlocked.json"));
    EXPECT_EQ(unlocked.find(picture->name + "/lock/badge"), std::string::npos) << "the lock is gone";
    // Guards the check above, which would also pass if the whole cell had vanished from the dump.
    EXPECT_NE(unlocked.find(picture->name + "/thumbnail"), std::string::npos);
    EXPECT_NE(test::ReadFile(File("board.json")).find("\"scene\": 2"), std::string::npos) << "the cell opens the board";
    const std::string prefs = Prefs();
    // An unlocked picture has a record that is present but empty, as nothing is painted yet.
    EXPECT_NE(prefs.find("\"" + picture->name + "\": \"\""), std::string::npos) << prefs;
    EXPECT_NE(prefs.find("\"coin\": \"7\""), std::string::npos) << prefs;
}

// A long press on a finished picture plays its painting in the pop-up; the close control
// hides it and the catalogue stays.
TEST_F(CatalogueScenarioTest, ALongPressOnAFinishedPicturePlaysItsPainting) {
    const std::optional<Picture> picture = FreePictureInSight();
    ASSERT_TRUE(picture) << "a free picture in sight at the start";
    const auto source =
        engine::Bitmap::LoadFile(std::string(ASSETS_DIR) + "/Textures/" + picture->folder + picture->name + ".png");
    ASSERT_TRUE(source);
    std::string record;
    for (int y = 0; y < source->height(); ++y)
        for (int x = 0; x < source->width(); ++x)
            if (source->GetPixel(x, y).a > 0)
                record += std::to_string(y) + "," + std::to_string(x) + ":";  // the board writes row,column
    // Both entries are seeded: the record supplies the painted cells, and finished_list names the
    // picture by its id.
    engine::Prefs::Open(data / "prefs.db");
    engine::Prefs::SetString(picture->name, record);
    engine::Prefs::SetString("finished_list", std::to_string(picture->id));
    engine::Prefs::Close();

    // This run only measures where the card lies; the press is made in the next one.
    ASSERT_EQ(Play(std::string(kHome) + "dump " + File("home.json") + "\n").exitCode, 0);
    const auto cell = RectOf(test::ReadFile(File("home.json")), picture->name + "/thumbnail");
    ASSERT_TRUE(cell);
    const std::string press = std::to_string(cell->x + cell->w / 2) + " " + std::to_string(cell->y + cell->h / 2);
    // The finger stays down for 0.7 before lifting, which makes this a long press rather than the
    // tap that opens the board.
    const auto run = Play(std::string(kHome) + "down " + press + "\nwait 0.7\nup\nwait 1\ndump " + File("popup.json") +
                          "\ntapnode btn_close_timelapse\nwait 0.2\ndump " + File("closed.json") + "\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string popup = test::ReadFile(File("popup.json"));
    EXPECT_NE(popup.find("\"scene\": 1"), std::string::npos) << "the long press did not open the board";
    EXPECT_TRUE(RectOf(popup, "TimeLapsePopup/picture"));
    const std::string closed = test::ReadFile(File("closed.json"));
    // A closed pop-up is recognised by its picture no longer having a rectangle in the dump; the
    // thumbnail must still have one.
    EXPECT_FALSE(RectOf(closed, "TimeLapsePopup/picture"));
    EXPECT_TRUE(RectOf(closed, picture->name + "/thumbnail"));
}

}  // namespace
