/*
 * Opens small pictures and checks the board built from them: which pixels become cells, how
 * colours are numbered and counted, where cells sit, and what the controls receive. A recorded
 * progress string or the tutorial id has to be set before OpenBoard, since the board is built from
 * them there. The fixture's controls_ notes the palette handed over and the finish panels
 * requested, which shows whether a picture counted as done on opening.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "engine/core/Log.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/GameData.h"
#include "game/picture/ColorKey.h"

namespace board_test {
namespace {

// The opaque grey that an unpainted pixel shows in board.pixels until its cell is painted.
engine::Color GreyOf(const engine::Color& c) {
    const float g = ColorKey::Gray(c);
    return {g, g, g, 1};
}

using BoardConstructionTest = BoardTest;

TEST_F(BoardConstructionTest, OnlyPaintablePixelsBecomeCellsAndBackgroundTurnsWhite) {
    // Pixels are listed from the bottom row up, so clear is (1, 0) and white is (0, 1).
    Scene2DManager& board = OpenBoard(Picture(2, 2, {kRed, kClear, kWhite, kRed}));

    ASSERT_EQ(board.pixel_list.size(), 2u);
    EXPECT_EQ(board.pixel_dict.size(), 2u);
    EXPECT_EQ(Cell(0, 0).orgin_color, kRed);
    EXPECT_EQ(Cell(1, 1).orgin_color_16, "FF0000FF");
    EXPECT_FALSE(board.pixel_dict.ContainsKey("1_0"));
    EXPECT_FALSE(board.pixel_dict.ContainsKey("0_1"));
    EXPECT_EQ(board.color_list, std::vector<engine::Color>{kRed});
    EXPECT_EQ(board.GetColorCount("FF0000FF"), 2);
    // Counts colours, not cells: two red cells are open, but they are one colour.
    EXPECT_EQ(board.unfinished_count, 1);
    EXPECT_EQ(board.pixels, (std::vector<engine::Color>{GreyOf(kRed), kWhite, kWhite, GreyOf(kRed)}));
    // The label is the colour's place in color_list, counted from 1.
    EXPECT_EQ(Cell(1, 1).text->text, "1");
    EXPECT_EQ(Cell(1, 1).node().name(), "1_1");
    EXPECT_EQ(controls_->init_calls, 1);
    EXPECT_EQ(controls_->palette, board.color_list);
    EXPECT_TRUE(controls_->passes.empty());
}

TEST_F(BoardConstructionTest, PaletteNumbersFollowFirstOccurrenceFromTheBottomRowUp) {
    // The bottom row holds green then red; blue appears only in the top row of the image.
    engine::Bitmap picture(2, 2);
    picture.SetPixel(0, 1, kBlue);
    picture.SetPixel(1, 1, kRed);
    picture.SetPixel(0, 0, kGreen);
    picture.SetPixel(1, 0, kRed);
    Scene2DManager& board = OpenBoard(picture);

    // The scan goes left to right from y 0 upwards: green, red, then blue at (0, 1). Red at (1, 1)
    // already has number 2. The order of the SetPixel calls plays no part.
    EXPECT_EQ(board.color_list, (std::vector<engine::Color>{kGreen, kRed, kBlue}));
    EXPECT_EQ(Cell(0, 0).text->text, "1");
    EXPECT_EQ(Cell(1, 0).text->text, "2");
    EXPECT_EQ(Cell(1, 1).text->text, "2");
    EXPECT_EQ(Cell(0, 1).text->text, "3");
}

TEST_F(BoardConstructionTest, TheShorterSideSpans32CellsAtTheMinimumZoom) {
    // The zoom is 32 divided by the shorter side, whichever that is: 16 x 32 gives 32 / 16 = 2,
    // and 32 x 8 gives 32 / 8 = 4.
    struct Case {
        int width, height;
        float zoom;
    } cases[] = {{16, 32, 2}, {64, 64, 0.5f}, {32, 8, 4}, {48, 48, 32.f / 48}};
    for (const Case& c : cases) {
        engine::FrameLoop::Reset();
        Scene2DManager& board = OpenBoard(Picture(c.width, c.height, std::vector(c.width * c.height, kRed)));
        EXPECT_FLOAT_EQ(board.canvas_min_scale, c.zoom) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(board.zoom(), c.zoom);
        EXPECT_EQ(board.pixel_list.size(), static_cast<size_t>(c.width * c.height));
    }
}

TEST_F(BoardConstructionTest, CellsSitAFifthOfAUnitApartAroundTheMiddleCell) {
    OpenBoard(Picture(5, 3, std::vector(15, kRed)));
    // The middle is found by whole division, 5 / 2 = 2 and 3 / 2 = 1. Cell (0, 0) is then at (0 -
    // 2) * 0.2 = -0.4 and (0 - 1) * 0.2 = -0.2.
    EXPECT_EQ(Cell(2, 1).node().localPosition(), (engine::Vec2{0, 0}));
    EXPECT_FLOAT_EQ(Cell(0, 0).node().localPosition().x, -0.4f);
    EXPECT_FLOAT_EQ(Cell(0, 0).node().localPosition().y, -0.2f);
    EXPECT_FLOAT_EQ(Cell(4, 2).node().localPosition().x, 0.4f);
}

TEST_F(BoardConstructionTest, RecordedCellsStartPaintedAndLeaveTheCounts) {
    const std::string path = SavePicture(Picture(3, 1, {kRed, kRed, kBlue}));
    // Progress is stored under the picture's path. An entry is row, then column, then a colon, so
    // "0,2:" is the blue cell at x 2, y 0.
    engine::Prefs::SetString(path, "0,2:0,0:");
    Scene2DManager& board = OpenBoard(path);

    EXPECT_EQ(Cell(0, 0).state, PixelItem::kPainted);
    EXPECT_EQ(Cell(0, 0).colour_atla->color, kRed);
    EXPECT_EQ(Cell(1, 0).state, PixelItem::kNotPainted);
    // What is left to paint: one of the two red cells is recorded as done.
    EXPECT_EQ(board.GetColorCount(ColorKey::Of(kRed)), 1);
    EXPECT_EQ(board.GetColorCount(ColorKey::Of(kBlue)), 0);
    EXPECT_EQ(board.unfinished_count, 1);  // blue is done
    EXPECT_EQ(board.pixels, (std::vector<engine::Color>{kRed, GreyOf(kRed), kBlue}));
    EXPECT_EQ(board.color_list.size(), 2u);  // a finished colour keeps its palette place
    EXPECT_TRUE(controls_->passes.empty());
}

TEST_F(BoardConstructionTest, ACompletePictureOpensTheFinishPanelInItsAlreadyDoneForm) {
    const std::string path = SavePicture(Picture(2, 1, {kRed, kBlue}));
    // Both cells of the picture are recorded, so no colour is left open.
    engine::Prefs::SetString(path, "0,0:0,1:");
    Scene2DManager& board = OpenBoard(path);

    EXPECT_EQ(board.unfinished_count, 0);
    ASSERT_EQ(controls_->passes.size(), 1u);
    EXPECT_TRUE(controls_->passes[0].isStartFinished);
    EXPECT_EQ(controls_->passes[0].texture, board.ti->GetTexture());
}

TEST_F(BoardConstructionTest, TheTutorialPictureKeepsItsColoursAndShowsTheFinishPanelAtOnce) {
    // Set before opening, because the id changes how the board is built.
    GameData::texture_id = Scene2DManager::kTutorialPictureId;
    Scene2DManager& board = OpenBoard(Picture(2, 1, {kRed, kBlue}));

    EXPECT_EQ(board.pixels, (std::vector<engine::Color>{kRed, kBlue}));
    EXPECT_EQ(Cell(0, 0).state, PixelItem::kNotPainted);
    EXPECT_FLOAT_EQ(Cell(0, 0).colour_atla->color.a, 0.8f);
    // Both colours are still open, so the panel below comes from the tutorial id and not from
    // finished counts.
    EXPECT_EQ(board.unfinished_count, 2);
    ASSERT_EQ(controls_->passes.size(), 1u);
    EXPECT_TRUE(controls_->passes[0].isStartFinished);
}

TEST_F(BoardConstructionTest, APictureWithoutPaintablePixelsHandsOverAnEmptyPaletteAndIsDone) {
    Scene2DManager& board = OpenBoard(Picture(2, 1, {kWhite, kClear}));
    EXPECT_TRUE(board.pixel_list.empty());
    EXPECT_EQ(controls_->init_calls, 1);
    EXPECT_TRUE(controls_->palette.empty());
    // With no colour to paint, nothing is unfinished, and the picture passes at once.
    EXPECT_EQ(controls_->passes.size(), 1u);
}

TEST_F(BoardConstructionTest, AMissingPictureLeavesNoBoardAndHandsTheControlsAnEmptyPalette) {
    // In place before the board opens, so that the message about the file is caught.
    engine::LogCapture log;
    Scene2DManager& board = OpenBoard((data_.path() / "deleted.png").string());
    EXPECT_EQ(board.ti, nullptr);
    EXPECT_TRUE(board.pixel_list.empty());
    // The controls are still set up once, with nothing in the palette, so they are not left
    // waiting for a board.
    EXPECT_EQ(controls_->init_calls, 1);
    EXPECT_TRUE(controls_->palette.empty());
    // An empty board from a missing file must not count as done, unlike the readable picture
    // without paintable pixels above.
    EXPECT_TRUE(controls_->passes.empty()) << "nothing was finished";
    EXPECT_TRUE(log.Contains("deleted.png"));
}

}  // namespace
}  // namespace board_test
