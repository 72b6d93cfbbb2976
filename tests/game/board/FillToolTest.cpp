/*
 * Exercises the fill tool by arming it and touching one cell, then reading the cell states, the
 * tool count and the saved progress record. The record matters as much as the painted area,
 * because it keeps the order in which cells were painted. That order is checked once against a
 * hand-written string and once against a plain recursive walk over a random picture. Pictures are
 * drawn as text where the shape matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "BoardFixture.h"
#include "engine/core/Random.h"
#include "engine/storage/Prefs.h"
#include "game/core/GameData.h"
#include "game/picture/ColorKey.h"
#include "game/picture/TextureItem.h"

namespace board_test {
namespace {

// Columns left to right, rows listed top row first as they are drawn here:
// R red, B blue, . background.
engine::Bitmap Grid(const std::vector<std::string>& rowsFromTop) {
    // The first row sets the width, so there must be at least one row and no row may be shorter
    // than the first.
    const int height = static_cast<int>(rowsFromTop.size());
    const int width = static_cast<int>(rowsFromTop[0].size());
    engine::Bitmap picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Bitmap rows count from the bottom, so the list is read backwards: with four rows, y
            // = 0 reads rowsFromTop[3] and y = 3 reads rowsFromTop[0].
            const char c = rowsFromTop[height - 1 - y][x];
            picture.SetPixel(x, y, c == 'R' ? kRed : c == 'B' ? kBlue : kWhite);
        }
    return picture;
}

class FillToolTest : public BoardTest {
protected:
    // The tool is armed first, then the colour is selected, and the touch itself goes through the
    // same ColorDraw as an ordinary paint.
    void Fill(int x, int y, const engine::Color& selected) {
        board_->OnSelectGun();
        Select(selected);
        Cell(x, y).ColorDraw();
    }
    int Painted() const {
        int n = 0;
        // The comparison adds 1 for a painted cell and 0 otherwise, so wrong cells are not
        // counted.
        for (const PixelItem* cell : board_->pixel_list) n += cell->state == PixelItem::kPainted;
        return n;
    }
};

TEST_F(FillToolTest, ARingIsFilledAroundItsHoleWithOneToolOneSoundAndOneSave) {
    OpenBoard(Grid({"...R", "RRR.", "RBR.", "RRR."}));
    const int tools = GameData::gun_count;

    Fill(0, 0, kRed);

    EXPECT_EQ(Painted(), 8);
    EXPECT_EQ(Cell(1, 1).state, PixelItem::kNotPainted);  // the blue hole
    EXPECT_EQ(Cell(3, 3).state, PixelItem::kNotPainted);  // touches the ring only at a corner
    EXPECT_EQ(GameData::gun_count, tools - 1);
    EXPECT_EQ(DrawSounds(), 1);
    // Nine red cells less the eight of the ring leave the lone one at (3, 3).
    EXPECT_EQ(board_->GetColorCount(ColorKey::Of(kRed)), 1);
    // Depth first: right, left, up, down from every cell.
    EXPECT_EQ(Record(), "0,0:0,1:0,2:1,2:2,2:2,1:2,0:1,0:");
    EXPECT_TRUE(board_->isGun);  // tools are left: the next correct touch fills again

    // A region of a single cell still costs a whole tool.
    Fill(3, 3, kRed);
    EXPECT_EQ(Painted(), 9);
    EXPECT_EQ(GameData::gun_count, tools - 2);
}

TEST_F(FillToolTest, TheRegionRepaintsWrongCellsAndPassesThroughPaintedOnes) {
    Scene2DManager& board = OpenBoard(Grid({"RRR", "BBR"}));
    Select(kBlue);
    Cell(0, 1).ColorDraw();  // wrong
    Select(kRed);
    Cell(1, 1).ColorDraw();  // painted in the middle of the region

    // The walk starts at the right end of the top row and can reach the wrong cell at (0, 1) only
    // by crossing (1, 1), which is already painted.
    Fill(2, 1, kRed);

    for (auto [x, y] : {std::pair{0, 1}, {1, 1}, {2, 1}, {2, 0}}) EXPECT_EQ(Cell(x, y).state, PixelItem::kPainted);
    EXPECT_EQ(board.GetColorCount(ColorKey::Of(kRed)), 0);
    EXPECT_EQ(board.GetColorCount(ColorKey::Of(kBlue)), 2);
    // Three cells are added to the one painted by hand; the painted cell is not recorded twice and
    // the wrong paint never entered the record.
    EXPECT_EQ(board.ti->pixels_state.size(), 4u);
}

TEST_F(FillToolTest, AFillWithTheWrongColourIsAWrongPaintAndUsesNoTool) {
    OpenBoard(Grid({"RR"}));
    const int tools = GameData::gun_count;
    Fill(0, 0, kBlue);
    EXPECT_EQ(Cell(0, 0).state, PixelItem::kWrong);
    EXPECT_EQ(Cell(1, 0).state, PixelItem::kNotPainted);
    EXPECT_EQ(GameData::gun_count, tools);
    EXPECT_EQ(device_->vibrations.size(), 1u);
}

// The order in which keys enter the record must be that of the plain recursive walk.
std::string RecursiveOrder(const engine::Bitmap& picture, int x0, int y0) {
    std::string record;
    std::vector<char> visited(static_cast<size_t>(picture.width() * picture.height()), 0);
    // The start cell is not marked visited, so the walk can step back onto it from a neighbour.
    // This second array keeps its key from being written twice.
    std::vector<char> painted(visited.size(), 0);
    const engine::Color red = kRed;
    std::function<void(int, int)> step = [&](int x, int y) {
        // A cell of another colour ends the branch here, though the caller has already marked it
        // visited.
        if (picture.GetPixel(x, y) != red) return;
        if (!painted[x + y * picture.width()]) {
            painted[x + y * picture.width()] = 1;
            record += TextureItem::ProgressKey(x, y) + ':';
        }
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= picture.width() || ny >= picture.height()) continue;
            if (!ColorKey::IsPaintable(picture.GetPixel(nx, ny)) || visited[nx + ny * picture.width()]) continue;
            visited[nx + ny * picture.width()] = 1;
            step(nx, ny);
        }
    };
    step(x0, y0);
    return record;
}

TEST_F(FillToolTest, ALargeTangledRegionIsWalkedInTheRecursiveOrderWithoutRecursion) {
    engine::Bitmap picture(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) picture.SetPixel(x, y, engine::Random::Range(0, 3) == 0 ? kBlue : kRed);
    // The random fill may have made the start cell blue, and a red touch there would fill nothing.
    picture.SetPixel(31, 32, kRed);
    OpenBoard(picture);

    Fill(31, 32, kRed);

    EXPECT_EQ(Record(), RecursiveOrder(picture, 31, 32));
}

TEST_F(FillToolTest, AWholeBoardOfOneColourIsFilledAndFinishedByOneTouch) {
    // One colour on all 64 * 64 = 4096 cells means a single fill also brings the last colour to
    // its end, which hides the controls.
    Scene2DManager& board = OpenBoard(Picture(64, 64, std::vector(64 * 64, kRed)));
    Fill(0, 0, kRed);
    EXPECT_EQ(Painted(), 4096);
    EXPECT_EQ(board.unfinished_count, 0);
    EXPECT_EQ(controls_->hide_calls, 1);
    EXPECT_EQ(board.ti->pixels_state.size(), 4096u);
}

}  // namespace
}  // namespace board_test
