/*
 * Drives the board's zooming, panning and page swipes with simulated fingers and wheel notches,
 * then reads the zoom, the board's world position and the look of single cells. Most tests open a
 * square picture whose side fixes the minimum zoom, 32 divided by the side, and reach a wanted
 * zoom by PinchStep or by scaling scale_canvas directly. Gestures take effect as frames advance,
 * so the helpers pair each finger change with a frame. The place and timing of a press decide
 * whether the gesture pans, paints or turns a palette page.
 */
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "BoardFixture.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Image.h"
#include "game/config/ConfigManager.h"
#include "game/core/GameData.h"
#include "game/services/SDKManager.h"

using engine::AdvanceFrames;
using engine::AdvanceSeconds;
using engine::Input;
using engine::Vec2;

namespace board_test {
namespace {

// The board's centre cell sits at world (0, 0) under the zoom node, which the tests keep at
// the world origin: screen (540, 960).
constexpr Vec2 kBoardCentre{540, 960};

// Adds gestures and square test pictures to the board fixture.
class BoardCameraTest : public BoardTest {
protected:
    // All cells are red except (0, 0), which is blue. Tests rely on this: with red selected, (0,
    // 0) is the other colour and (1, 0) the selected one.
    Scene2DManager& OpenSquare(int side) {
        std::vector<engine::Color> pixels(static_cast<size_t>(side) * side, kRed);
        pixels[0] = kBlue;
        return OpenBoard(Picture(side, side, pixels));
    }
    // A fresh scene each time, with the facade's banner height when ads are on.
    Scene2DManager& OpenSquareWithAds(int side, bool ads) {
        engine::SceneManager::Get().Clear();
        SDKManager::SetMode(ServiceMode::Desktop);
        SDKManager::CreatePersistent().BannerOffset = ads ? SDKManager::BANNER_HEIGHT : 0;
        GameData::is_has_a = ads;
        // Opened last, so that the banner height and the ads flag are already in place when the
        // board is built.
        return OpenSquare(side);
    }
    // With frames above 1 the finger rests at p for that long, which is how a test makes a hold.
    void Finger(bool down, Vec2 p, int frames = 1) {
        Input::SetFinger(0, down, p);
        AdvanceFrames(frames);
    }
    // Spreads or closes two fingers evenly around the board's centre, so their midpoint stays put.
    // The loop runs frames + 1 times: the first pass sets the starting distance, and the others
    // make the changes.
    void Pinch(float fromDistance, float toDistance, int frames) {
        for (int i = 0; i <= frames; ++i) {
            const float d = fromDistance + (toDistance - fromDistance) * i / frames;
            Input::SetFinger(0, true, kBoardCentre - Vec2{d / 2, 0});
            Input::SetFinger(1, true, kBoardCentre + Vec2{d / 2, 0});
            AdvanceFrames(1);
        }
        Input::SetFinger(0, false, kBoardCentre);
        Input::SetFinger(1, false, kBoardCentre);
        AdvanceFrames(2);
    }
    // Alpha of the cell's coloured square, by which the tests tell the zoom stages apart.
    float CellAlpha(int x, int y) const {
        return Cell(x, y).node().Find("colour_atla")->GetComponent<engine::Image>()->color.a;
    }
};

TEST_F(BoardCameraTest, ATapAtMinimumZoomZoomsToThreeAndEndsHighlighted) {
    // A side of 64 gives the minimum zoom 32 / 64 = 0.5.
    Scene2DManager& board = OpenSquare(64);
    ASSERT_FLOAT_EQ(board.zoom(), 0.5f);
    Select(kRed);
    Finger(true, kBoardCentre);
    Finger(false, kBoardCentre);
    AdvanceSeconds(0.25);
    // A quarter of a second in, the zoom must be under way, which tells a tween from a jump; 0.55
    // seconds after the tap it has to be finished.
    EXPECT_GT(board.zoom(), 0.5f);
    EXPECT_LT(board.zoom(), 3);
    AdvanceSeconds(0.3);
    // Compared exactly: the tween has to end on 3 itself, not near it.
    EXPECT_EQ(board.zoom(), 3.f);
    EXPECT_EQ(board.scale_index, 3);
    EXPECT_FLOAT_EQ(CellAlpha(0, 0), 1) << "other colours turn white at the highlight";
    EXPECT_NEAR(Cell(5, 5).node().Find("colour_atla")->localScale().x, 0.95f, 1e-6);
}

TEST_F(BoardCameraTest, APictureWhoseMinimumZoomIsAboveThreeStillTweensToThree) {
    // The tween runs downwards here, from 4 to 3, so its target is not held to the minimum zoom.
    Scene2DManager& board = OpenSquare(8);  // 32 / 8 = 4
    Finger(true, kBoardCentre);
    Finger(false, kBoardCentre);
    AdvanceSeconds(0.6);
    EXPECT_EQ(board.zoom(), 3.f);
}

TEST_F(BoardCameraTest, AQuickDragPansAndAHeldFingerPaintsInstead) {
    Scene2DManager& board = OpenSquare(64);
    board.camera().PinchStep(true);  // zoomed in: 1
    const Vec2 start = board.canvas->WorldPosition();
    Finger(true, {540, 1200});
    // Moving in the very next frame makes this a pan. Five moves of 30 pixels follow the press
    // without a pause.
    for (float x = 570; x <= 690; x += 30) Finger(true, {x, 1200});
    Finger(false, {690, 1200});
    EXPECT_GT(board.canvas->WorldPosition().x, start.x + 0.05f) << "the board followed the finger";
    EXPECT_EQ(DrawSounds(), 0);

    Select(kRed);
    const Vec2 panned = board.canvas->WorldPosition();
    // The hold comes before any movement; that order is what separates painting from panning.
    Finger(true, {540, 1200}, 20);  // hold still for a third of a second
    EXPECT_FALSE(board.is_canvas_move);
    for (float x = 550; x <= 640; x += 10) Finger(true, {x, 1200});
    Finger(false, {640, 1200});
    EXPECT_EQ(board.canvas->WorldPosition(), panned) << "no pan once the hold turned it into painting";
    EXPECT_GT(DrawSounds(), 0) << "the slide painted the cells it crossed";
}

// The board stays under the finger: a 100-pixel drag moves it 100 pixels whatever the zoom,
// however many frames the drag takes and however long each frame is.
TEST_F(BoardCameraTest, APanMovesTheBoardAsFarAsTheFingerFromItsFirstMovement) {
    struct Case {
        int pinchSteps;  // from the minimum zoom 0.5 of a 64-cell side
        int frames;      // the drag's moves
        float frameSeconds;
    };
    // A step adds 0.5, so 1, 5, 6 and 19 steps give zooms 1, 3, 3.5 and 10. The last case repeats
    // zoom 3 with frames twice as long.
    const Case cases[] = {{1, 4, 1 / 60.f}, {5, 4, 1 / 60.f}, {6, 2, 1 / 60.f}, {19, 4, 1 / 60.f}, {5, 4, 1 / 30.f}};
    for (const Case& c : cases) {
        Scene2DManager& board = OpenSquare(64);
        for (int i = 0; i < c.pinchSteps; ++i) board.camera().PinchStep(true);
        SCOPED_TRACE("zoom " + std::to_string(board.zoom()) + ", " + std::to_string(c.frames) + " frames of " +
                     std::to_string(c.frameSeconds) + " s");
        // Measured in screen pixels, because the finger's path is in pixels while the board's
        // position is in world units.
        const Vec2 start = engine::Screen::ToScreen(engine::Space::World, board.canvas->WorldPosition());
        Input::SetFinger(0, true, {400, 1200});
        AdvanceFrames(1, c.frameSeconds);
        for (int i = 1; i <= c.frames; ++i) {
            // Four frames move 25 pixels each and two move 50, but the path is 400 to 500 either
            // way. Pixels swallowed by a start threshold would show up as a distance below 100.
            Input::SetFinger(0, true, {400 + 100.f * i / c.frames, 1200});
            AdvanceFrames(1, c.frameSeconds);
        }
        Input::SetFinger(0, false, {500, 1200});
        AdvanceFrames(1, c.frameSeconds);
        const Vec2 end = engine::Screen::ToScreen(engine::Space::World, board.canvas->WorldPosition());
        EXPECT_NEAR(end.x - start.x, 100, 0.01f);
        EXPECT_NEAR(end.y - start.y, 0, 0.01f);
    }
}

TEST_F(BoardCameraTest, ADragFromThePaletteStripNeverPans) {
    Scene2DManager& board = OpenSquare(64);
    board.camera().PinchStep(true);
    const Vec2 start = board.canvas->WorldPosition();
    // The press at 484 is on the strip's edge, and the finger then climbs far out of it. The
    // starting point alone has to decide, for the whole drag.
    Finger(true, {300, 484});
    for (float y = 520; y <= 900; y += 40) Finger(true, {300, y});
    Finger(false, {300, 900});
    EXPECT_EQ(board.canvas->WorldPosition(), start);
}

// One press height, tried with a vertical drag and a sideways swipe; pans gives the expected
// outcome of both.
struct StripCase {
    bool ads;
    float y;  // where the finger goes down
    bool pans;
};

// With ads on, the banner lifts the bottom bar by its height, and the strip that belongs to
// the palette grows with it.
TEST_F(BoardCameraTest, ThePaletteStripReachesTheTopOfTheRaisedBarWithAds) {
    // The heights lie on both sides of each edge: 484 is still strip and 485 is board, and with
    // ads the edge moves up 220 pixels, to between 704 and 705. The press at 484 with ads shows
    // that the lower part stays strip.
    const StripCase cases[] = {
        {false, 484, false}, {false, 485, true}, {true, 484, false}, {true, 704, false}, {true, 705, true},
    };
    for (const StripCase& c : cases) {
        SCOPED_TRACE(std::string(c.ads ? "ads, " : "no ads, ") + std::to_string(c.y));
        Scene2DManager& board = OpenSquareWithAds(16, c.ads);
        board.camera().PinchStep(true);
        const Vec2 start = board.canvas->WorldPosition();
        Finger(true, {300, c.y});
        for (float y = c.y + 40; y <= c.y + 400; y += 40) Finger(true, {300, y});
        Finger(false, {300, c.y + 400});
        EXPECT_EQ(board.canvas->WorldPosition() != start, c.pans);

        // The second gesture starts at the same height and goes 100 pixels left, past the 80 a
        // swipe needs. A press that may not pan must turn the page, and one that pans must not.
        controls_->next_pages = 0;
        Finger(true, {500, c.y});
        Finger(true, {400, c.y});
        Finger(false, {400, c.y});
        EXPECT_EQ(controls_->next_pages, c.pans ? 0 : 1) << "a swipe over the strip turns the page";
    }
}

TEST_F(BoardCameraTest, PanningStopsAtTheBoardsEdge) {
    Scene2DManager& board = OpenSquare(16);
    board.camera().PinchStep(true);  // zoom 2.5: the limit is 16 * 0.1 * 2.5 = 4
    // Thirty drags of 900 pixels to the right push far beyond the limit, so the final position
    // shows where the board is held.
    for (int i = 0; i < 30; ++i) {
        Finger(true, {100, 1000});
        for (float x = 140; x <= 1000; x += 40) Finger(true, {x, 1000});
        Finger(false, {1000, 1000});
    }
    const float x = board.canvas->WorldPosition().x;
    // The lower bound matters as well: stopping short of the limit would leave part of the board
    // out of reach.
    EXPECT_GE(x, 4);
    EXPECT_LT(x, 4 + 0.3f) << "one frame's step past the limit at most";
}

TEST_F(BoardCameraTest, SwipesOverThePaletteStripTurnPagesPastEightyPixels) {
    OpenSquare(16);
    struct Case {
        float dx;
        int next;
        int prev;
    };
    // The threshold is exclusive: exactly 80 pixels turn nothing, 81 do. Moving left goes to the
    // next page, right to the previous one.
    for (const Case& c : {Case{-81, 1, 0}, Case{-80, 0, 0}, Case{81, 0, 1}, Case{80, 0, 0}}) {
        // Cleared for every case, so a page turned by one swipe is not counted for the next.
        controls_->next_pages = controls_->prev_pages = 0;
        Finger(true, {500, 200});
        Finger(true, {500 + c.dx, 200});
        Finger(false, {500 + c.dx, 200});
        EXPECT_EQ(controls_->next_pages, c.next) << c.dx;
        EXPECT_EQ(controls_->prev_pages, c.prev) << c.dx;
    }
}

TEST_F(BoardCameraTest, PinchStepsClampAtTenAndAtTheMinimum) {
    Scene2DManager& board = OpenSquare(64);
    struct Case {
        float from;
        bool apart;
        float expected;
    };
    // A step is 0.5: 9.75 would become 10.25 and is cut to 10, and 0.7 would become 0.2 and is
    // raised to 0.5. From 0.3, below the minimum, a step apart lands on the minimum 0.5 rather
    // than on 0.8.
    for (const Case& c : {Case{9.75f, true, 10}, Case{10, true, 10}, Case{0.7f, false, 0.5f}, Case{0.5f, false, 0.5f},
                          Case{0.3f, true, 0.5f}}) {
        board.scale_canvas->SetLocalScale({c.from, c.from});
        board.camera().PinchStep(c.apart);
        EXPECT_EQ(board.zoom(), c.expected) << c.from;
    }
}

TEST_F(BoardCameraTest, PinchingOutFromHalfPassesTheStagesExactly) {
    Scene2DManager& board = OpenSquare(64);
    Select(kRed);
    struct Stage {
        float zoom;
        float alpha;
    };  // the unpainted cell's square after each step
    // The steps build on each other from the minimum 0.5, and multiples of 0.5 are exact in a
    // float, so the zoom can be compared with EXPECT_EQ. The alpha entry 0.5 marks the highlight,
    // where the check below expects an alpha of 1.
    const std::vector<Stage> steps{{1, 0.8f}, {1.5f, 0.6f}, {2, 0.6f}, {2.5f, 0.4f}, {3, 0.5f}};
    for (const Stage& s : steps) {
        board.camera().PinchStep(true);
        EXPECT_EQ(board.zoom(), s.zoom);
        // Cell (1, 0) is red, the selected colour: grey 0.5 at the highlight.
        EXPECT_NEAR(Cell(1, 0).node().Find("colour_atla")->GetComponent<engine::Image>()->color.a,
                    s.alpha == 0.5f ? 1 : s.alpha, 1e-6)
            << "at zoom " << s.zoom;
    }
}

// The sizes of the catalogue's pictures, read from the pictures themselves.
std::set<std::pair<int, int>> ShippedSizes() {
    ConfigManager::InitTextureConfig();
    // A set, so pictures of equal size lead to one board instead of many.
    std::set<std::pair<int, int>> sizes;
    for (const Config_Texture& t : ConfigManager::config_texture->dict) {
        const Config_Classify* category = ConfigManager::classify->GetData(t.classify);
        const auto picture = category ? engine::Resources::LoadBitmap("Textures/" + category->path + t.name) : nullptr;
        // A missing category or file is reported by name and skipped, so one bad entry does not
        // hide the rest.
        EXPECT_TRUE(picture) << t.name;
        if (picture) sizes.emplace(picture->width(), picture->height());
    }
    // The configuration is static and would otherwise stay loaded for whatever runs next.
    ConfigManager::ResetForTesting();
    return sizes;
}

// Most minimum zooms (2/3 for 48 cells, 0.8 for 40) are not on the 0.5 grid of the stage
// zooms, so a pinch from them never lands on a stage's own value: the look follows the
// stage range the zoom is in.
TEST_F(BoardCameraTest, PinchingOutShowsTheNumbersOnEveryShippedPictureSize) {
    const auto sizes = ShippedSizes();
    // Guards the loop below, which would pass without checking anything if no sizes were found.
    ASSERT_GE(sizes.size(), 5u);
    for (const auto& [width, height] : sizes) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        engine::SceneManager::Get().Clear();
        std::vector<engine::Color> pixels(static_cast<size_t>(width) * height, kRed);
        pixels[0] = kBlue;
        Scene2DManager& board = OpenBoard(Picture(width, height, pixels));
        const engine::Node& number = *Cell(1, 0).node().Find("index_text");
        while (!number.activeSelf() && board.zoom() < BoardCamera::kMaxZoom) board.camera().PinchStep(true);
        // The loop above also ends at kMaxZoom, so numbers that never appear fail here instead of
        // keeping the test running for good.
        EXPECT_TRUE(number.activeSelf());
        // Steps of 0.5 hit the range from 1.5 up to 2 once: a side of 48 goes 0.667, 1.167, 1.667,
        // and a side of 40 goes 0.8, 1.3, 1.8.
        EXPECT_GE(board.zoom(), 1.5f) << "no numbers before the numbered stage";
        EXPECT_LT(board.zoom(), 2.f) << "the numbers show at the first step into the numbered stage";
        EXPECT_NEAR(CellAlpha(1, 0), 0.6f, 1e-6);
    }
}

// A zoom to start from, one pinch step, and the look expected where the step ends.
struct RangeCase {
    float from;
    bool apart;
    float alpha;  // the unpainted, unselected cell's square afterwards
    bool number;  // whether it shows its number
};

TEST_F(BoardCameraTest, EveryPinchStepShowsTheLookOfTheStageRangeItLandsIn) {
    Scene2DManager& board = OpenSquare(48);
    // Blue is selected so that the red cell (1, 0) counts as another colour.
    Select(kBlue);
    const RangeCase cases[] = {
        {0.6667f, true, 0.8f, false},   // 1.1667: plain squares
        {1.1667f, true, 0.6f, true},    // 1.6667: numbers
        {2.1667f, true, 0.4f, true},    // 2.6667: lighter squares
        {2.6667f, true, 1, true},       // 3.1667: the highlight whitens other colours
        {3.1667f, false, 0.4f, true},   // back to 2.6667
        {2.1667f, false, 0.6f, true},   // 1.6667
        {1.6667f, false, 0.8f, false},  // 1.1667
    };
    for (const RangeCase& c : cases) {
        board.scale_canvas->SetLocalScale({c.from, c.from});
        // No frame runs in this loop, so the look checked next comes from the step itself. The
        // cases share one board, going up through the ranges and then down, so leaving the
        // highlight is covered too.
        board.camera().PinchStep(c.apart);
        EXPECT_NEAR(CellAlpha(1, 0), c.alpha, 1e-6) << "from " << c.from;
        EXPECT_EQ(Cell(1, 0).node().Find("index_text")->activeSelf(), c.number) << "from " << c.from;
    }
}

TEST_F(BoardCameraTest, TwoFingersPinchThroughTheFrameHandler) {
    Scene2DManager& board = OpenSquare(64);
    Pinch(200, 520, 8);  // 40 px a frame: one step per frame
    // Eight changes of distance, at 0.5 each, could reach 4.5; the test asks just for clearly more
    // than 2.5.
    EXPECT_GT(board.zoom(), 2.5f);
    EXPECT_FALSE(board.is_can_draw) << "a pinch disarms painting";
    const float pinched = board.zoom();
    Input::AddWheel(-2);
    AdvanceFrames(1);
    // Two notches are two steps of 0.5. The zoom is above 2.5 here, so the minimum does not cut
    // the change short.
    EXPECT_EQ(board.zoom(), pinched - 1) << "wheel notches step like a pinch";
}

TEST_F(BoardCameraTest, TheWheelLeavesTheBoardAloneUnderTheInterface) {
    Scene2DManager& board = OpenSquare(64);
    engine::Node& panel = engine::SceneManager::Get().CreateRoot("panel", engine::Space::UI);
    panel.SetSize({400, 400});  // over the screen's centre
    panel.AddComponent<engine::Image>();
    // A raised finger only places the pointer; nothing is pressed. The panel covers x 340 to 740
    // and y 760 to 1160, so this point is on it and the later one at y 1500 is not.
    Input::SetFinger(0, false, {540, 960});
    Input::AddWheel(1);
    AdvanceFrames(1);
    EXPECT_EQ(board.zoom(), 0.5f);
    Input::SetFinger(0, false, {540, 1500});
    Input::AddWheel(1);
    AdvanceFrames(1);
    EXPECT_EQ(board.zoom(), 1.f);
}

TEST_F(BoardCameraTest, RecentringPutsTheBoardAtItsHeight) {
    Scene2DManager& board = OpenSquare(16);
    board.camera().PinchStep(true);
    // Moved off centre and zoomed in first, so that the reset has both to undo.
    board.canvas->SetWorldPosition({2, -2});
    board.ResetCanvas();
    EXPECT_EQ(board.zoom(), board.canvas_min_scale);
    EXPECT_EQ(board.canvas->WorldPosition(), (Vec2{0, 1}));
    // The offset is added to the resting height of 1, which gives 3.
    board.canvas_offset = 2;  // with the banner
    board.ResetCanvas();
    EXPECT_EQ(board.canvas->WorldPosition(), (Vec2{0, 3}));
}

TEST_F(BoardCameraTest, SelectingAColourHighlightsAboveZoomTwo) {
    Scene2DManager& board = OpenSquare(64);
    Select(kRed);
    for (float z : {2.f, 2.5f}) {
        board.ResetCanvas();
        board.scale_canvas->SetLocalScale({z, z});
        board.OnSelectColorChange();
        // Exactly 2 does not highlight. Selecting a colour does so already at 2.5, whereas
        // pinching to 2.5 leaves squares at alpha 0.4 and highlights at 3. Cell (0, 0) is blue, so
        // alpha 1 can come from the highlight of red.
        EXPECT_EQ(CellAlpha(0, 0) == 1, z > 2) << z;
    }
}

}  // namespace
}  // namespace board_test
