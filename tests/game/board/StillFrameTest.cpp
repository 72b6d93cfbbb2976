#include <cstring>
#include <utility>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/scene/FrameLoop.h"

#include "BoardFixture.h"
#include "support/StillFrameWatch.h"

namespace board_test {
namespace {

// Screen position of a cell of a 32 x 32 board zoomed to 3 (60 pixels a cell), the board's
// centre cell at the middle of the screen.
engine::Vec2 CellOnScreen(int x, int y) { return {540.f + (x - 16) * 60.f, 960.f + (y - 16) * 60.f}; }

// The tap zoom, a paint with its burst, a wrong paint's shake, a pan that carries the burst
// of a cell at the edge off screen: the frames a window would not draw again really look like
// the ones before them.
TEST_F(BoardTest, FramesThatKeepTheirSignatureDrawTheSamePixels) {
    std::vector<engine::Color> pixels(32 * 32, kRed);
    for (size_t i = 0; i < pixels.size(); i += 3) pixels[i] = kBlue;
    OpenBoard(Picture(32, 32, pixels));
    Select(kRed);
    test::StillFrameWatch watch;
    ASSERT_TRUE(watch.ready());
    watch.Watch(10);
    watch.Tap({540, 960});  // zooms to 3 over half a second
    watch.Watch(45);
    watch.Tap(CellOnScreen(17, 16));  // red: painted, with a burst
    watch.Watch(40);
    watch.Tap(CellOnScreen(16, 16));  // blue: a wrong paint
    watch.Watch(30);
    watch.Tap(CellOnScreen(10, 17));           // red, near the left edge
    watch.Drag({900, 1200}, {300, 1200}, 10);  // the burst leaves the screen with its cell
    watch.Watch(40);
    EXPECT_EQ(Cell(17, 16).state, PixelItem::kPainted);
    EXPECT_EQ(Cell(16, 16).state, PixelItem::kWrong);
    EXPECT_EQ(Cell(10, 17).state, PixelItem::kPainted);
    EXPECT_GT(watch.still(), 40) << "a board left alone is still";
    EXPECT_GT(watch.moving(), 40) << "the zoom, the bursts and the pan moved";
}

// The largest board caches its cells' signature instead of walking 65536 of them in every
// frame: every way a cell's look changes still changes the signature, which the watch holds
// against the one that walks every node. Frames between the watched ones run unwatched.
TEST_F(BoardTest, ALargeBoardThatKeepsItsSignatureMissesNoChangeOfACell) {
    constexpr int kSide = 256;
    std::vector<engine::Color> pixels(kSide * kSide, kRed);
    for (int y = 0; y < kSide; ++y)
        for (int x = kSide / 2; x < kSide; ++x) pixels[x + y * kSide] = kBlue;
    Scene2DManager& board = OpenBoard(Picture(kSide, kSide, pixels));
    Select(kRed);
    const auto onScreen = [](int x, int y) {
        return engine::Vec2{540.f + (x - kSide / 2) * 60.f, 960.f + (y - kSide / 2) * 60.f};
    };
    test::StillFrameWatch watch;
    ASSERT_TRUE(watch.ready());
    watch.Watch(3);  // every cell on screen
    // The numbers come with the zoom's stages and go again.
    watch.Watch(6, [&](int i) { board.camera().PinchStep(i < 3); });
    EXPECT_EQ(board.zoom(), board.canvas_min_scale);
    watch.Tap({540, 960});  // the tap zoom, through every stage to the highlight
    watch.Watch(4, [](int) { engine::AdvanceFrames(7); });
    // Another colour taken: only the cells' colours change, the highlight moving to blue.
    Select(kBlue);
    board.OnSelectColorChange();
    watch.Watch(2);
    Select(kRed);
    board.OnSelectColorChange();
    watch.Watch(2);
    watch.Tap(onScreen(125, 128));  // red: painted, with its burst
    watch.Watch(2);
    watch.Tap(onScreen(128, 128));  // blue: a wrong paint
    board.isAuto = true;
    watch.Tap(onScreen(128, 130));  // the auto tool paints a cell its own colour
    board.isAuto = false;
    watch.Drag({900, 1200}, {500, 1100}, 4);  // a pan while the bursts fly
    watch.Watch(4, [](int) { engine::AdvanceFrames(10); });
    EXPECT_EQ(Cell(125, 128).state, PixelItem::kPainted);
    EXPECT_EQ(Cell(128, 128).state, PixelItem::kWrong);
    EXPECT_EQ(Cell(128, 130).state, PixelItem::kPainted);
    // The fill tool finishes one half, then the other, and with it the picture.
    board.OnSelectGun();
    Cell(0, 0).ColorDraw();
    watch.Watch(2);
    Select(kBlue);
    board.OnSelectGun();
    Cell(kSide - 1, 0).ColorDraw();
    watch.Watch(8, [](int) { engine::AdvanceFrames(20); });  // the zoom out to the whole picture
    EXPECT_EQ(board.unfinished_count, 0);
    EXPECT_EQ(controls_->passes.size(), 1u);
    watch.Watch(3);
    EXPECT_GE(watch.still(), 3) << "a board left alone is still";
    EXPECT_GT(watch.moving(), 20);
}

// Cells off screen are skipped whole; a cell whose burst is still flying is not, as the burst
// may reach into view. Frames of a pan carrying a burst off screen draw what they would draw
// with no cell skipped at all.
TEST_F(BoardTest, SkippingCellsOffScreenChangesNoPixel) {
    std::vector<engine::Color> pixels(32 * 32, kRed);
    Scene2DManager& board = OpenBoard(Picture(32, 32, pixels));
    Select(kRed);
    test::StillFrameWatch watch;
    watch.Tap({540, 960});
    watch.Watch(45);
    watch.Tap(CellOnScreen(9, 17));
    auto target = engine::OffscreenTarget::Create();
    ASSERT_TRUE(target);
    for (int frame = 0; frame < 12; ++frame) {
        engine::Input::SetFinger(0, frame < 10, engine::Vec2{700.f - 40.f * frame, 1200});
        engine::AdvanceFrames(1);
        target->Render();
        const engine::Bitmap skipping = target->Capture();
        std::vector<bool> contained;
        for (PixelItem* cell : board.pixel_list) contained.push_back(std::exchange(cell->node().contained, false));
        target->Render();
        const engine::Bitmap whole = target->Capture();
        for (size_t i = 0; i < contained.size(); ++i) board.pixel_list[i]->node().contained = contained[i];
        ASSERT_EQ(std::memcmp(skipping.RgbaTopDown(), whole.RgbaTopDown(), 4 * 1080 * 1920), 0) << "frame " << frame;
    }
    EXPECT_FALSE(Cell(9, 17).node().contained) << "its burst still flies";
    EXPECT_TRUE(Cell(10, 17).node().contained);
}

}  // namespace
}  // namespace board_test
