/*
 * Checks the replay of a painting: a TimeLapse turns a picture and its ordered record of keys into
 * a list of cells, and any frame is the grey picture with the first so many of those cells
 * coloured. Fractions of the running time, or frame numbers, are first turned into a cell count,
 * which then selects the frame. The record tests take the keys from Prefs through a TextureItem.
 * The player tests drive a TimeLapsePlayer with simulated seconds and compare the bitmap in its
 * Image with the frame the TimeLapse gives for the same count.
 */
#include "game/picture/TimeLapse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "game/picture/ColorKey.h"
#include "game/picture/TextureItem.h"
#include "game/picture/TimeLapsePlayer.h"
#include "support/ScopedDataDir.h"

namespace {

using engine::Color;

const Color kRed = Color::FromBytes(255, 0, 0);
const Color kBlue = Color::FromBytes(0, 0, 255);
const Color kGreen = Color::FromBytes(0, 160, 0);

// Uses the game's own luminance function, so these tests check which cells are grey and not the
// weights themselves.
Color Grey(Color c) {
    const float g = ColorKey::Gray(c);
    return {g, g, g, 1};
}

// Bottom row: red, blue, clear; top row: green, white, red. Four cells, keys "row,column".
engine::Bitmap SmallPicture() {
    // Pixels run from the bottom row up, so a key "row,column" has index column + row * 3: "1,2"
    // is 2 + 1 * 3 = 5, the top right red.
    engine::Bitmap picture(3, 2);
    picture.SetPixels({kRed, kBlue, Color::Clear(), kGreen, Color::White(), kRed});
    return picture;
}

engine::Bitmap Solid(int width, int height, Color c) {
    engine::Bitmap picture(width, height);
    picture.SetPixels(std::vector(static_cast<size_t>(width) * height, c));
    return picture;
}

// Every key of a picture, bottom row first.
std::vector<std::string> AllKeys(int width, int height) {
    std::vector<std::string> keys;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) keys.push_back(TextureItem::ProgressKey(x, y));
    return keys;
}

// The expected frame: white background, the first `cells` of `order` (pixel indices) in
// colour, every other cell grey.
std::vector<Color> Expected(const engine::Bitmap& picture, const std::vector<int>& order, int cells) {
    // Built from the picture each time, without using TimeLapse, so that an error carried from one
    // frame to the next cannot hide. `cells` must not exceed the size of `order`.
    std::vector<Color> pixels = picture.Pixels();
    for (Color& c : pixels) c = ColorKey::IsPaintable(c) ? Grey(c) : Color::White();
    for (int i = 0; i < cells; ++i) pixels[order[i]] = picture.Pixels()[order[i]];
    return pixels;
}

TEST(TimeLapseTest, FrameKShowsExactlyTheFirstRecordedCellsInColourAndAllOfThemAtTheEnd) {
    const engine::Bitmap picture = SmallPicture();
    // Painted top right first, then bottom left, top left, bottom middle.
    const TimeLapse lapse(picture, {"1,2", "0,0", "1,0", "0,1"});
    // The same four keys as pixel indices: "1,2" is 5, "0,0" is 0, "1,0" is 3 and "0,1" is 1.
    const std::vector<int> order{5, 0, 3, 1};
    ASSERT_EQ(lapse.cellCount(), 4);
    EXPECT_TRUE(lapse.complete());
    // Covers fewer frames than cells, as many, and more. With 2 frames the count jumps from 0 to
    // 4; with 60 many neighbouring frames show the same count.
    for (const int frames : {2, 3, 4, 5, 8, 60}) {
        SCOPED_TRACE(frames);
        // Starts below zero so that the first frame, which shows no cells, passes the check that
        // counts never fall.
        int before = -1;
        for (int k = 0; k < frames; ++k) {
            const int n = lapse.CellsInFrame(k, frames);
            EXPECT_GE(n, before) << "frame " << k;
            before = n;
            EXPECT_EQ(lapse.Frame(n).Pixels(), Expected(picture, order, n)) << "frame " << k;
        }
        EXPECT_EQ(lapse.CellsInFrame(0, frames), 0);
        EXPECT_EQ(lapse.CellsInFrame(frames - 1, frames), 4);
    }
    EXPECT_EQ(lapse.Frame(4).Pixels(), Expected(picture, order, 4));
}

TEST(TimeLapseTest, ThePaceIsEvenWhateverThePicturesSize) {
    // The count is the fraction of all cells rounded down: 0.99 of 4 is 3.96, giving 3, and 0.99
    // of 4096 is 4055.04, giving 4055. Fractions below 0 or above 1 are held to the ends.
    struct Case {
        double fraction;
        int of4;
        int of4096;
    } cases[] = {{-1, 0, 0}, {0, 0, 0}, {0.25, 1, 1024}, {0.5, 2, 2048}, {0.99, 3, 4055}, {1, 4, 4096}, {2, 4, 4096}};
    const TimeLapse small(SmallPicture(), {"1,2", "0,0", "1,0", "0,1"});
    const TimeLapse large(Solid(64, 64, kRed), AllKeys(64, 64));
    for (const Case& c : cases) {
        EXPECT_EQ(small.CellsAt(c.fraction), c.of4) << c.fraction;
        EXPECT_EQ(large.CellsAt(c.fraction), c.of4096) << c.fraction;
    }
}

// One bad key must not cost the keys after it. Of the 18 entries 3 play and 15 are skipped,
// including a row number too large for an int, which must be rejected and not wrapped into some
// valid row.
TEST(TimeLapseTest, KeysThatNameNoCellAreSkippedOneByOne) {
    const std::vector<std::string> record{
        "abc",                 // not a key
        "1,2",                 // plays
        "01,0",                // leading zero: the board never writes it, so it matches no cell
        "0,0",                 // plays
        "-1,0", "2,0", "0,3",  // outside the picture
        "1,1",                 // the white background
        "0,2",                 // a clear pixel
        "0,0",                 // met before
        "1,0,", "",    " 0,1", "0,1x", ",", "99999999999,0",
        "0,1",  // plays
    };
    const TimeLapse lapse(SmallPicture(), record);
    ASSERT_EQ(lapse.cellCount(), 3);
    EXPECT_EQ(lapse.skippedKeys(), static_cast<int>(record.size()) - 3);
    EXPECT_FALSE(lapse.complete());
    EXPECT_EQ(lapse.cells()[0].index, 5);
    EXPECT_EQ(lapse.cells()[1].index, 0);
    EXPECT_EQ(lapse.cells()[2].index, 1);
    // The cell never recorded stays grey to the end.
    EXPECT_EQ(lapse.Frame(3).GetPixel(0, 1), Grey(kGreen));
}

TEST(TimeLapseTest, AnEmptyRecordGivesTheGreyPictureStill) {
    const engine::Bitmap picture = SmallPicture();
    const TimeLapse lapse(picture, {});
    EXPECT_EQ(lapse.cellCount(), 0);
    EXPECT_EQ(lapse.CellsAt(1), 0);
    EXPECT_EQ(lapse.CellsInFrame(0, 1), 0);
    EXPECT_EQ(lapse.Frame(0).Pixels(), Expected(picture, {}, 0));
    // Asking for more cells than were recorded gives the last frame, here still the grey one.
    EXPECT_EQ(lapse.Frame(10).Pixels(), Expected(picture, {}, 0));
}

class TimeLapseRecordTest : public ::testing::Test {
protected:
    test::ScopedDataDir data_;
};

// A player's own picture keeps its record under the file's full path; a catalogue picture
// under its name. Either plays its record, and a broken key is logged once.
TEST_F(TimeLapseRecordTest, CataloguePicturesAndPlayersOwnPicturesPlayTheirRecords) {
    const std::string file = (data_.path() / "made.png").string();
    ASSERT_TRUE(SmallPicture().SavePng(file));
    // "x" has no comma and so names no cell; the keys on both sides of it still play.
    engine::Prefs::SetString(file, "1,2:x:0,0:");
    // The capture has to exist before the TimeLapse is made, since the skipped keys are logged
    // during its construction.
    engine::LogCapture log;
    // The braces matter: with round brackets this line would declare a function taking a parameter
    // named `file`.
    const TimeLapse made{TextureItem(file)};
    EXPECT_EQ(made.cellCount(), 2);
    EXPECT_EQ(made.cells()[0].index, 5);
    EXPECT_TRUE(log.Contains("skips 1 record keys")) << "the broken key is logged";

    // The catalogue picture's last two cells, recorded in reverse.
    const auto image = TextureItem("Food/", "food_001").GetTexture();
    // Only paintable cells can be replayed, so the two used below are picked from the image itself
    // and not from fixed positions.
    std::vector<int> cells;
    for (int i = 0; i < image->width() * image->height(); ++i)
        if (ColorKey::IsPaintable(image->Pixels()[i])) cells.push_back(i);
    ASSERT_GE(cells.size(), 2u);
    const int last = cells.back(), before = cells[cells.size() - 2];
    const int w = image->width();
    // An index becomes a key by division: the remainder by the width is the column, the quotient
    // the row. The later cell is recorded first, so playing in pixel order would fail.
    engine::Prefs::SetString("food_001", TextureItem::ProgressKey(last % w, last / w) + ":" +
                                             TextureItem::ProgressKey(before % w, before / w) + ":");
    const TimeLapse catalogue{TextureItem("Food/", "food_001")};
    ASSERT_EQ(catalogue.cellCount(), 2);
    EXPECT_EQ(catalogue.cells()[0].index, last);
    EXPECT_EQ(catalogue.cells()[1].index, before);
}

class TimeLapsePlayerTest : public ::testing::Test {
protected:
    // The player draws into the Image on its own node, so both components go on the same child.
    // `image_` points to the one made last.
    TimeLapsePlayer& MakePlayer() {
        engine::Node& root = engine::SceneManager::Get().CreateRoot("Pop", engine::Space::UI);
        engine::Node& picture = root.CreateChild("picture");
        image_ = &picture.AddComponent<engine::Image>();
        return picture.AddComponent<TimeLapsePlayer>();
    }
    test::ScopedDataDir data_;
    engine::Image* image_ = nullptr;
};

TEST_F(TimeLapsePlayerTest, PlaysEveryPictureInFourSecondsIntoItsImageThenHolds) {
    struct Case {
        engine::Bitmap picture;
        std::vector<std::string> record;
    };
    Case cases[] = {{SmallPicture(), {"1,2", "0,0", "1,0", "0,1"}}, {Solid(64, 64, kBlue), AllKeys(64, 64)}};
    for (Case& c : cases) {
        SCOPED_TRACE(c.picture.width());
        engine::FrameLoop::Reset();
        TimeLapsePlayer& player = MakePlayer();
        player.Play(TimeLapse(c.picture, c.record));
        const int cells = player.lapse()->cellCount();
        ASSERT_NE(image_->sprite, nullptr);
        // The sprite holds the player's own bitmap, not a copy with equal pixels.
        EXPECT_EQ(image_->sprite->bitmap(), player.frame());
        EXPECT_TRUE(player.frame()->pointFilter);
        EXPECT_EQ(player.frame()->Pixels(), player.lapse()->start());
        EXPECT_TRUE(player.playing());

        engine::AdvanceSeconds(2);
        // Frames need not land exactly on two seconds, so the half is given some room: 2 plus or
        // minus 1 for 4 cells, 2048 plus or minus 82 for 4096.
        EXPECT_NEAR(player.shownCells(), cells / 2, cells / 50 + 1);
        EXPECT_EQ(player.frame()->Pixels(), player.lapse()->Frame(player.shownCells()).Pixels());
        // Brings the total to 4.1 seconds, just past the end of the playing time.
        engine::AdvanceSeconds(2.1);
        EXPECT_EQ(player.shownCells(), cells);
        EXPECT_FALSE(player.playing());
        const auto finished = player.frame()->Pixels();
        engine::AdvanceSeconds(1);
        EXPECT_EQ(player.frame()->Pixels(), finished) << "the finished picture stays";
    }
}

TEST_F(TimeLapsePlayerTest, SkipJumpsToTheEndAndReplayStartsAgainFromGrey) {
    TimeLapsePlayer& player = MakePlayer();
    // With a one-second run, the 0.3 seconds below stop well before the end, so Skip has something
    // left to jump over.
    player.seconds = 1;
    player.Play(TimeLapse(SmallPicture(), {"1,2", "0,0", "1,0", "0,1"}));
    engine::AdvanceSeconds(0.3);
    ASSERT_TRUE(player.playing());
    player.Skip();
    EXPECT_FALSE(player.playing());
    EXPECT_EQ(player.frame()->Pixels(), player.lapse()->Frame(4).Pixels());

    // Replay is given no TimeLapse: the player keeps the one from Play and starts it again from
    // zero cells.
    player.Replay();
    EXPECT_TRUE(player.playing());
    EXPECT_EQ(player.shownCells(), 0);
    EXPECT_EQ(image_->sprite->bitmap()->Pixels(), player.lapse()->start());
    engine::AdvanceSeconds(1.1);
    EXPECT_EQ(player.shownCells(), 4);
}

TEST_F(TimeLapsePlayerTest, AnEmptyRecordShowsTheGreyStill) {
    TimeLapsePlayer& player = MakePlayer();
    player.Play(TimeLapse(SmallPicture(), {}));
    // With no cells to paint there is nothing to play, so the player is at rest straight after
    // Play.
    EXPECT_FALSE(player.playing());
    engine::AdvanceSeconds(1);
    EXPECT_EQ(image_->sprite->bitmap()->Pixels(), player.lapse()->start());
}

}  // namespace
