/*
 * Covers what one touch does to a cell and to the board's books: colour, label, remaining count,
 * progress record, sound and vibration. Most tests select a colour in the fake controls and call
 * ColorDraw on a cell; the pointer handlers are used where position or dragging decides. A paint
 * that completes a colour lowers the number of unfinished colours, and the last one starts the
 * timed finish sequence. Timed steps are driven by advancing the frame loop, so the checks depend
 * on how much time has been advanced so far.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "engine/audio/Audio.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/board/PoolsManager.h"
#include "game/core/GameData.h"
#include "game/picture/ColorKey.h"

namespace board_test {
namespace {

using PaintingTest = BoardTest;

TEST_F(PaintingTest, ACorrectPaintShowsTheColourBooksTheCellAndSavesAtOnce) {
    Scene2DManager& board = OpenBoard(Picture(3, 1, {kRed, kRed, kBlue}));
    Select(kRed);
    PixelItem& cell = Cell(1, 0);
    // The label is switched on first, so that finding it hidden afterwards is the paint's doing.
    cell.SetIndexText(true);

    cell.ColorDraw();

    EXPECT_EQ(cell.state, PixelItem::kPainted);
    EXPECT_EQ(cell.colour_atla->color, kRed);
    EXPECT_FALSE(cell.text->node().activeSelf());
    EXPECT_EQ(board.GetColorCount(ColorKey::Of(kRed)), 1);
    EXPECT_EQ(board.pixels[1], kRed);
    // Record keys put the row before the column: the cell at x = 1, y = 0 is saved as "0,1:".
    EXPECT_EQ(Record(), "0,1:");
    EXPECT_EQ(DrawSounds(), 1);
    EXPECT_TRUE(device_->vibrations.empty());
}

TEST_F(PaintingTest, TheEffectBurstsAtHalfTheZoomAndGoesBackToThePoolHalfASecondLater) {
    Scene2DManager& board = OpenBoard(Picture(2, 1, {kRed, kRed}));
    // At a zoom of 3 the burst is expected at 3 / 2 = 1.5.
    board.scale_canvas->SetLocalScale({3, 3});
    Select(kRed);
    PixelItem& cell = Cell(0, 0);
    cell.ColorDraw();

    engine::Node* effect = cell.color_boom;
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->parent(), &cell.node());
    EXPECT_EQ(effect->localScale(), (engine::Vec2{1.5f, 1.5f}));
    EXPECT_EQ(effect->child(0)->GetComponent<engine::Image>()->color.r, 1);

    // 0.45 s is just short of the half second and the next 0.1 s carries it to 0.55 s, so the
    // return is pinned between the two.
    engine::AdvanceSeconds(0.45);
    EXPECT_TRUE(effect->activeSelf());
    engine::AdvanceSeconds(0.1);
    EXPECT_FALSE(effect->activeSelf());
    EXPECT_EQ(cell.color_boom, nullptr);
    ASSERT_EQ(PoolsManager::GetInstance()->color_boom_list.size(), 1u);

    // The next paint reuses the idle effect instead of building another.
    Cell(1, 0).ColorDraw();
    EXPECT_EQ(Cell(1, 0).color_boom, effect);
    // An effect in use is taken out of the idle list, so two cells cannot share it.
    EXPECT_TRUE(PoolsManager::GetInstance()->color_boom_list.empty());
}

TEST_F(PaintingTest, AWrongPaintTintsAndVibratesButCountsNothing) {
    Scene2DManager& board = OpenBoard(Picture(2, 1, {kRed, kBlue}));
    Select(kBlue);
    PixelItem& cell = Cell(0, 0);
    cell.SetIndexText(true);

    cell.ColorDraw();

    EXPECT_EQ(cell.state, PixelItem::kWrong);
    // The tint is the selected colour at 0.3 alpha, not the cell's own colour.
    EXPECT_EQ(cell.colour_atla->color, kBlue.WithAlpha(0.3f));
    EXPECT_EQ(device_->vibrations, std::vector<int>{30});
    // The number stays visible because the cell still has to be painted.
    EXPECT_TRUE(cell.text->node().activeSelf());
    EXPECT_EQ(board.GetColorCount(ColorKey::Of(kRed)), 1);
    EXPECT_EQ(Record(), "<none>");
    EXPECT_EQ(DrawSounds(), 0);

    // A wrong cell can still be put right, and then counts once.
    Select(kRed);
    // The first call corrects the cell and the second meets a painted one. The count goes from 1
    // to 0 and one sound is played, not two.
    cell.ColorDraw();
    cell.ColorDraw();
    EXPECT_EQ(cell.state, PixelItem::kPainted);
    EXPECT_EQ(board.GetColorCount(ColorKey::Of(kRed)), 0);
    EXPECT_EQ(DrawSounds(), 1);
}

TEST_F(PaintingTest, TouchesThatCannotPaintChangeNothing) {
    Scene2DManager& board = OpenBoard(Picture(2, 1, {kRed, kRed}));
    Select(kRed);
    Cell(0, 0).ColorDraw();
    // Drops the sound of the paint above, so the count of 0 below covers only the two touches that
    // must do nothing.
    engine::Audio::ClearRecord();

    Cell(0, 0).ColorDraw();  // already painted
    // One red cell is still left, so the fake has not emptied the selection by itself.
    controls_->current_color16.clear();
    Cell(1, 0).ColorDraw();  // nothing selected

    EXPECT_EQ(Cell(1, 0).state, PixelItem::kNotPainted);
    EXPECT_EQ(board.GetColorCount(ColorKey::Of(kRed)), 1);
    EXPECT_EQ(DrawSounds(), 0);
    EXPECT_TRUE(device_->vibrations.empty());
    EXPECT_EQ(Record(), "0,0:");
}

TEST_F(PaintingTest, ThePaletteStripEndsAt485PixelsAboveTheBottom) {
    OpenBoard(Picture(4, 1, {kRed, kRed, kRed, kRed}));
    Select(kRed);
    // Sliding needs this flag; with it set, only the height decides the cases below.
    board_->is_can_draw = true;
    struct Case {
        float y;
        bool enter;  // slide onto the cell rather than tap it
        // The limit itself belongs to the board: 485 paints by tap and by slide, while 484 and
        // 484.9 do not.
        bool paints;
    } cases[] = {{484, false, false}, {485, false, true}, {484.9f, true, false}, {485, true, true}};
    for (int i = 0; i < 4; ++i) {
        // Both positions in the event get the same height, so the result cannot hang on which one
        // is read.
        const engine::PointerEvent e{{540, cases[i].y}, {}, {540, cases[i].y}};
        if (cases[i].enter) Cell(i, 0).OnPointerEnter(e);
        else Cell(i, 0).OnPointerClick(e);
        EXPECT_EQ(Cell(i, 0).state == PixelItem::kPainted, cases[i].paints) << cases[i].y;
    }
}

TEST_F(PaintingTest, SlidingOntoACellPaintsOnlyWhileDrawingIsArmedAndTheBoardIsNotPanning) {
    OpenBoard(Picture(3, 1, {kRed, kRed, kRed}));
    Select(kRed);
    // 1200 is well above the palette strip, which leaves the two flags as the only reason to
    // refuse.
    const engine::PointerEvent e{{540, 1200}, {}, {540, 1200}};
    struct Case {
        bool is_can_draw, is_canvas_move, paints;
    } cases[] = {{false, false, false}, {true, true, false}, {true, false, true}};
    // Each case slides onto a cell of its own, so an earlier paint cannot affect a later case.
    for (int i = 0; i < 3; ++i) {
        board_->is_can_draw = cases[i].is_can_draw;
        board_->is_canvas_move = cases[i].is_canvas_move;
        Cell(i, 0).OnPointerEnter(e);
        EXPECT_EQ(Cell(i, 0).state == PixelItem::kPainted, cases[i].paints) << i;
    }
}

TEST_F(PaintingTest, TheAutoToolPaintsEveryCellInItsOwnColourUntilItRunsOut) {
    // Five colours in a row, then a second cell of blue and of red.
    Scene2DManager& board = OpenBoard(Picture(7, 1, {kRed, kBlue, kGreen, kYellow, kPurple, kBlue, kRed}));
    // Exactly as many tools as touches: the fifth use brings the count to 0 and the fake then
    // clears isAuto.
    GameData::auto_count = 5;
    board.isAuto = true;
    Select(kBlue);

    for (int x = 0; x < 5; ++x) Cell(x, 0).ColorDraw();

    for (int x = 0; x < 5; ++x) {
        EXPECT_EQ(Cell(x, 0).state, PixelItem::kPainted);
        EXPECT_EQ(Cell(x, 0).colour_atla->color, Cell(x, 0).orgin_color);
    }
    EXPECT_EQ(controls_->auto_uses, 5);
    EXPECT_EQ(GameData::auto_count, 0);
    EXPECT_FALSE(board.isAuto);
    // Blue and red each have one cell left, at x = 5 and x = 6.
    EXPECT_EQ(board.unfinished_count, 2);  // green, yellow and purple are done
    EXPECT_EQ(DrawSounds(), 5);

    // Without the tool the selected colour decides again.
    Cell(6, 0).ColorDraw();
    // Blue is still selected, so the red cell at x = 6 is now a wrong paint, where the tool would
    // have painted it.
    EXPECT_EQ(Cell(6, 0).state, PixelItem::kWrong);
    Cell(5, 0).ColorDraw();
    EXPECT_EQ(Cell(5, 0).state, PixelItem::kPainted);
    EXPECT_EQ(board.unfinished_count, 1);
    EXPECT_EQ(controls_->current_color16, "");  // blue finished and was put down
}

TEST_F(PaintingTest, TheAutoToolNeedsNoSelectedColour) {
    Scene2DManager& board = OpenBoard(Picture(1, 1, {kGreen}));
    board.isAuto = true;
    controls_->current_color16.clear();
    Cell(0, 0).ColorDraw();
    EXPECT_EQ(Cell(0, 0).state, PixelItem::kPainted);
    EXPECT_EQ(controls_->auto_uses, 1);
}

TEST_F(PaintingTest, TheLastCellHidesTheControlsZoomsOutRecentresAndThenOpensTheFinishPanel) {
    GameData::texture_id = 42;
    std::vector<engine::Color> pixels(16 * 16, kWhite);  // 16 wide: the minimum zoom is 2
    // Two paintable cells of different colours on a white background, so each paint finishes a
    // colour and only the second ends the picture.
    pixels[0] = kRed;
    pixels[1] = kBlue;
    Scene2DManager& board = OpenBoard(Picture(16, 16, pixels));
    board.scale_canvas->SetLocalScale({3, 3});
    board.canvas->SetLocalPosition({1, -2});
    Select(kRed);
    Cell(0, 0).ColorDraw();
    // Finishing one of two colours must not start the ending.
    EXPECT_EQ(controls_->hide_calls, 0);
    EXPECT_TRUE(GameData::finished_list.empty());

    Select(kBlue);
    Cell(1, 0).ColorDraw();
    EXPECT_EQ(board.unfinished_count, 0);
    EXPECT_EQ(controls_->hide_calls, 1);
    EXPECT_EQ(GameData::finished_list, std::vector<int>{42});
    EXPECT_EQ(Record(), "0,0:0,1:");

    // The sequence is sampled at 1.0 s, still zooming out; at 1.25 s, zoomed out but not yet
    // centred; and at 1.55 s, centred with the pass reported. Recentring therefore follows the
    // zoom rather than running beside it.
    engine::AdvanceSeconds(1.0);
    EXPECT_GT(board.zoom(), board.canvas_min_scale);
    engine::AdvanceSeconds(0.25);
    EXPECT_FLOAT_EQ(board.zoom(), board.canvas_min_scale);
    EXPECT_NE(board.canvas->localPosition(), (engine::Vec2{0, 0}));
    EXPECT_TRUE(controls_->passes.empty());
    engine::AdvanceSeconds(0.3);
    EXPECT_EQ(board.canvas->localPosition(), (engine::Vec2{0, 0}));
    ASSERT_EQ(controls_->passes.size(), 1u);
    // False marks a picture completed in play rather than one already complete when opened.
    EXPECT_FALSE(controls_->passes[0].isStartFinished);

    // A stray report after the end starts no second finish.
    board.FinishOneColor();
    engine::AdvanceSeconds(2);
    EXPECT_EQ(controls_->hide_calls, 1);
    EXPECT_EQ(controls_->passes.size(), 1u);
    EXPECT_EQ(board.unfinished_count, 0);
}

TEST_F(PaintingTest, APlayerMadePictureIsNotAddedToTheFinishedList) {
    // Unlike the test before, no texture_id is given to the picture here.
    OpenBoard(Picture(1, 1, {kRed}));
    Select(kRed);
    Cell(0, 0).ColorDraw();
    EXPECT_EQ(controls_->hide_calls, 1);
    EXPECT_TRUE(GameData::finished_list.empty());
}

TEST_F(PaintingTest, BookingAColourThatIsAlreadyDoneIsIgnored) {
    Scene2DManager& board = OpenBoard(Picture(2, 1, {kRed, kBlue}));
    board.ColorDraw(ColorKey::Of(kRed), 0, 0, kRed);
    // The count of red is already 0, so this repeat must not lower it further or finish the colour
    // again.
    board.ColorDraw(ColorKey::Of(kRed), 0, 0, kRed);
    // This key is not among the picture's colours; the call must leave the blue cell at (1, 0) as
    // it was.
    board.ColorDraw("00FF00FF", 1, 0, kGreen);
    EXPECT_EQ(board.GetColorCount(ColorKey::Of(kRed)), 0);
    EXPECT_EQ(board.unfinished_count, 1);
    EXPECT_EQ(board.ti->pixels_state.size(), 1u);
    // The cell still holds its unpainted grey: full blue weighs 0.114 in each channel.
    EXPECT_EQ(board.pixels[1], (engine::Color{0.114f, 0.114f, 0.114f, 1}));
}

}  // namespace
}  // namespace board_test
