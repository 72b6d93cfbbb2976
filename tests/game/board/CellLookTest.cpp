/*
 * Checks how a board cell looks at each zoom stage, after a reset and after a paint. The fixture
 * opens a four-cell row holding every state of interest, and the tests move the whole board
 * through its stages and compare the square's colour, its scale and the number label with expected
 * values. Stages are applied one after another to the same cells, so some expectations depend on
 * the stage shown just before.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace board_test {
namespace {

struct Look {
    engine::Color square;
    float scale;
    bool labelShown;
    engine::Color label;
};

Look LookOf(const PixelItem& cell) {
    return {cell.colour_atla->color, cell.colour_atla->node().localScale().x, cell.text->node().activeSelf(),
            cell.text->color};
}

// The label's colour is compared only while the label is shown, so in rows with a hidden label the
// last colour of the expected look has no effect.
void ExpectLook(const PixelItem& cell, const Look& want, const char* what) {
    const Look got = LookOf(cell);
    EXPECT_EQ(got.square, want.square) << what;
    EXPECT_FLOAT_EQ(got.scale, want.scale) << what;
    EXPECT_EQ(got.labelShown, want.labelShown) << what;
    if (got.labelShown) {
        EXPECT_EQ(got.label, want.label) << what;
    }
}

// Red unpainted, red wrongly painted with blue, red painted, blue unpainted; red selected.
class CellLookTest : public BoardTest {
protected:
    // The selection at the time of each ColorDraw decides the result: blue on the red cell 1 makes
    // a wrong paint, red on the red cell 2 a correct one. Red stays selected for the tests, and
    // cells 0 and 3 stay unpainted.
    void SetUp() override {
        BoardTest::SetUp();
        OpenBoard(Picture(4, 1, {kRed, kRed, kRed, kBlue}));
        Select(kBlue);
        Cell(1, 0).ColorDraw();
        Select(kRed);
        Cell(2, 0).ColorDraw();
        // The grey level is read from the cell, so these tests do not depend on how it is worked
        // out from red.
        g_ = Cell(0, 0).gray;
        wrong_ = kBlue.WithAlpha(0.3f);
    }
    engine::Color Grey(float alpha) const { return {g_, g_, g_, alpha}; }
    float g_ = 0;
    engine::Color wrong_;
};

TEST_F(CellLookTest, EachZoomStageChangesUnpaintedCellsAndLeavesPaintedOnes) {
    const auto black = engine::Color::Black();
    const auto white = engine::Color::White();

    board_->ShowZoomStage(ZoomStage::Numbers);
    ExpectLook(Cell(0, 0), {Grey(0.6f), 1, true, black}, "numbers, unpainted");
    ExpectLook(Cell(1, 0), {wrong_, 1, true, black}, "numbers, wrong");
    ExpectLook(Cell(2, 0), {kRed, 1, false, black}, "numbers, painted");

    board_->ShowZoomStage(ZoomStage::Highlight);
    ExpectLook(Cell(0, 0), {{0.5f, 0.5f, 0.5f, 1}, 0.95f, true, white}, "highlight, selected colour");
    ExpectLook(Cell(3, 0), {white, 0.95f, true, black}, "highlight, other colour");
    ExpectLook(Cell(1, 0), {wrong_, 1, true, white}, "highlight, wrong");
    ExpectLook(Cell(2, 0), {kRed, 1, false, black}, "highlight, painted");

    // This must follow Highlight: the wrong cell's label is white here only because Light leaves
    // it as Highlight set it. After Numbers it would be black.
    board_->ShowZoomStage(ZoomStage::Light);
    ExpectLook(Cell(0, 0), {Grey(0.4f), 1, true, black}, "light, unpainted");
    ExpectLook(Cell(1, 0), {wrong_, 1, true, white}, "light, wrong keeps its label colour");

    board_->ShowZoomStage(ZoomStage::Plain);
    ExpectLook(Cell(0, 0), {Grey(0.8f), 1, false, black}, "plain, unpainted");
    ExpectLook(Cell(1, 0), {wrong_, 1, false, black}, "plain, wrong");
}

TEST_F(CellLookTest, NumbersCanBeShownWithoutLabelsAndResetHidesEveryNumber) {
    for (PixelItem* cell : board_->pixel_list) cell->SetIndexText(false);
    EXPECT_FALSE(Cell(0, 0).text->node().activeSelf());
    EXPECT_EQ(Cell(0, 0).colour_atla->color, Grey(0.6f));

    board_->ShowZoomStage(ZoomStage::Numbers);
    // A reset gives unpainted squares the 0.8 grey of the Plain stage, while wrong and painted
    // squares keep their colours.
    for (PixelItem* cell : board_->pixel_list) cell->ResetLocal();
    for (PixelItem* cell : board_->pixel_list) EXPECT_FALSE(cell->text->node().activeSelf());
    EXPECT_EQ(Cell(0, 0).colour_atla->color, Grey(0.8f));
    EXPECT_EQ(Cell(1, 0).colour_atla->color, wrong_);
    EXPECT_EQ(Cell(2, 0).colour_atla->color, kRed);
}

TEST_F(CellLookTest, ACorrectPaintAfterTheHighlightRestoresTheFullSquare) {
    // Highlight shrinks the unpainted cell to 0.95, so the paint has to bring the scale back to 1
    // as well as set the colour.
    board_->ShowZoomStage(ZoomStage::Highlight);
    Cell(0, 0).ColorDraw();
    ExpectLook(Cell(0, 0), {kRed, 1, false, engine::Color::Black()}, "painted after highlight");
}

}  // namespace
}  // namespace board_test
