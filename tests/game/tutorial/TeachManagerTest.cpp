/*
 * Plays the tutorial on its real layout and checks the script step by step: what each gesture or
 * tap completes, what is lifted above the mask, what is painted and counted, and how the finished
 * face reaches the gallery. Most tests call PlayTo for the step they need, act through the
 * fixture's pointer input and compare the manager's fields and nodes. Where a rule itself is
 * tested and not the reach of a tap, they call Request or a click handler directly. current_teach
 * holds the running step and is 0 while a zoom between two steps is under way. The last test
 * builds an incomplete scene by hand and does without the fixture.
 */
#include <functional>
#include <map>
#include <string>

#include "TeachFixture.h"
#include "engine/image/Bitmap.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Screen.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LoopAnimation.h"
#include "engine/ui/Sprite.h"
#include "game/core/GameData.h"
#include "game/core/SceneId.h"
#include "game/tutorial/TeachColorButton.h"

using engine::Input;
using engine::Node;
using engine::Vec2;

namespace teach_test {
namespace {

// Names of the cell groups on the board. The picture test walks this list, so a group left out of
// it would show up as pixels without cells.
const std::vector<std::string> kGroups{"bk", "zy", "yy", "l", "l_1", "z"};

// The node must have a child "Text" with a label, as there is no check; it serves the tip and the
// gallery button as well as the cells.
engine::Label& LabelOf(const Node& cell) { return *cell.Find("Text")->GetComponent<engine::Label>(); }

// The board the tutorial plays is the shipped picture, cell for pixel: the finished face
// is hung in the gallery as that picture.
TEST_F(TeachTest, TheFaceIsThePictureCellForPixel) {
    const auto picture = engine::Resources::LoadBitmap("Textures/Expression/expression_001");
    ASSERT_TRUE(picture);
    // Cells are keyed by their node name, which is the pixel's column and row: the cell for x 4, y
    // 17 is "4_17".
    std::map<std::string, engine::Color> cells;
    std::map<std::string, int> perColour;
    for (const std::string& group : kGroups) {
        const int colour = TeachColorButton::ColorOfGroup(group);
        for (Node* cell : Cells(group)) {
            // The colour put in here is a placeholder that the next line overwrites; emplace is
            // used because it reports a name that is already taken.
            EXPECT_TRUE(cells.emplace(cell->name(), teach().c1_color).second) << "two cells named " << cell->name();
            cells[cell->name()] = colour == 1 ? teach().c1_color : colour == 2 ? teach().c2_color : teach().c3_color;
            EXPECT_NE(cell->GetComponent<TeachColorButton>(), nullptr) << cell->name();
            ++perColour[std::to_string(colour)];
        }
    }
    int paintable = 0;
    for (int y = 0; y < picture->height(); ++y)
        for (int x = 0; x < picture->width(); ++x) {
            const engine::Color c = picture->GetPixel(x, y);
            const std::string key = std::to_string(x) + "_" + std::to_string(y);
            if (c.a == 0) {
                EXPECT_EQ(cells.count(key), 0u) << "a cell on the clear pixel " << key;
                continue;
            }
            ++paintable;
            // An ASSERT, because the lookup with [] on the next line would add a missing key and
            // so spoil the comparison of the totals below.
            ASSERT_EQ(cells.count(key), 1u) << "no cell for pixel " << key;
            EXPECT_EQ(cells[key], c) << "cell " << key << " is in the group of another colour";
        }
    // Each opaque pixel has its cell by now, so equal totals rule out cells named for places
    // outside the picture.
    EXPECT_EQ(paintable, static_cast<int>(cells.size()));
    // Nothing is painted yet, so the manager's remaining counts must equal the full number of
    // cells of each colour.
    EXPECT_EQ(perColour["1"], teach().c1_count);
    EXPECT_EQ(perColour["2"], teach().c2_count);
    EXPECT_EQ(perColour["3"], teach().c3_count);
}

TEST_F(TeachTest, EntryHandsOverTheFaceAndNumbersTheCells) {
    const auto* face = Part("UI2DManager/finished_panel/finish").GetComponent<engine::Image>();
    ASSERT_TRUE(face && face->sprite && face->sprite->bitmap());
    EXPECT_TRUE(face->sprite->bitmap()->pointFilter) << "the finished face is enlarged without smoothing";
    // The picture's identity is handed to GameData on entry; 186 is the id that later goes into
    // the gallery slot and the finished list.
    EXPECT_EQ(GameData::texture_path, "Expression/");
    EXPECT_EQ(GameData::texture_name, "expression_001");
    EXPECT_EQ(GameData::texture_id, 186);
    for (const char* eye : {"zy", "yy"})
        for (Node* cell : Cells(eye)) EXPECT_EQ(LabelOf(*cell).color, engine::Color::White()) << eye;
    for (Node* cell : Cells("l")) EXPECT_EQ(LabelOf(*cell).text, "2");
    for (Node* cell : Cells("z")) EXPECT_EQ(LabelOf(*cell).text, "3");
    EXPECT_FALSE(Cells("l_1").front()->Find("Text")->activeSelf()) << "numbers come with the zoom";
    EXPECT_TRUE(Cells("bk").front()->Find("Text")->activeSelf());

    // Reaching step 2 means that the first zoom has ended, and by then the numbers hidden at the
    // start must be showing.
    PlayTo(2);
    for (const char* group : {"l", "z", "zy", "yy", "l_1"})
        for (Node* cell : Cells(group)) EXPECT_TRUE(cell->Find("Text")->activeSelf()) << group;
    EXPECT_TRUE(Lifted(*teach().c3));
    EXPECT_TRUE(Part("UI2DManager/teach_2").activeSelf());
}

// What is under the mask cannot be reached; only what a step lifts above it.
TEST_F(TeachTest, NothingUnderTheMaskTakesATap) {
    // In step 3 red is selected and the red group is lifted, while the other cells and colours lie
    // under the mask.
    PlayTo(3);
    Tap(*Cells("l").front());
    Tap(*teach().c1);
    Tap(*Cells("bk").front());
    EXPECT_EQ(teach().select_index, 3);
    EXPECT_EQ(Colour(*Cells("l").front()), engine::Color::FromBytes(0xEC, 0xEC, 0xF1));
    EXPECT_EQ(DrawSounds(), 0);
    // The same kind of tap on a lifted cell has to work, or the silence above could just mean that
    // taps reach nothing at all.
    Tap(*Cells("z").front());
    EXPECT_EQ(Colour(*Cells("z").front()), kRed) << "the lifted mouth does";
    EXPECT_EQ(DrawSounds(), 1);
}

// One refusal: the step to play to, what to do there first, and the group whose first cell is then
// asked to be painted.
struct RefusedPaint {
    const char* name;
    int step;
    std::function<void(TeachTest&)> before;
    const char* group;
};

class TeachRefusedPaintTest : public TeachTest, public ::testing::WithParamInterface<RefusedPaint> {};

TEST_P(TeachRefusedPaintTest, ChangesNothingAndIsSilent) {
    const RefusedPaint& c = GetParam();
    PlayTo(c.step);
    c.before(*this);
    Node& cell = *Cells(c.group).front();
    const engine::Color look = Colour(cell);
    // A paint lowers one of the three counts, so comparing their sum is enough to notice it
    // whichever colour it was.
    const int counts = teach().c1_count + teach().c2_count + teach().c3_count;
    const int sounds = DrawSounds();
    // Asked of the cell directly and not by a tap, so that the refusal comes from the painting
    // rules and not from the mask lying over the cell.
    cell.GetComponent<TeachColorButton>()->Request();
    EXPECT_EQ(Colour(cell), look);
    EXPECT_EQ(teach().c1_count + teach().c2_count + teach().c3_count, counts);
    EXPECT_EQ(DrawSounds(), sounds);
    EXPECT_EQ(teach().current_teach, c.step);
}

// Reaching step 4 has painted the red cells, which gives the painted case without further action.
// PlayTo(10) leaves the auto tool on, so the last case taps its button once more to switch it off;
// that tap must not move the script on either.
INSTANTIATE_TEST_SUITE_P(
    Cases, TeachRefusedPaintTest,
    ::testing::Values(RefusedPaint{"AColourNotSelected", 3, [](TeachTest&) {}, "l"},
                      RefusedPaint{"NoColourSelectedYet", 2, [](TeachTest&) {}, "z"},
                      RefusedPaint{"ACellAlreadyPainted", 4, [](TeachTest&) {}, "z"},
                      RefusedPaint{"ABlackCellWithTheAutoToolOff", 10,
                                   [](TeachTest& test) { test.Tap(test.Part("UI2DManager/btn_auto")); }, "zy"}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(TeachTest, TheFillToolPaintsTheWholeGroupAndCountsOnce) {
    PlayTo(6);
    Tap(*teach().c2);
    // Switched on by hand, since the script does not introduce the fill tool before step 7.
    teach().isGun = true;
    const int sounds = DrawSounds();
    Tap(*Cells("l_1").front());
    for (Node* cell : Cells("l_1")) EXPECT_EQ(Colour(*cell), kYellow);
    // The small yellow group has 34 cells and yellow starts at 240, so 206 remain. The step's own
    // counter goes up by taps and not by cells, hence 1 and not 34.
    EXPECT_EQ(teach().c2_count, 240 - 34);
    EXPECT_EQ(teach().teach_6_count, 1) << "one tap, one count";
    EXPECT_EQ(DrawSounds(), sounds + 1);
    EXPECT_EQ(teach().select_count->text, "206");
}

TEST_F(TeachTest, StepEightFillsTheBigYellowGroupAndMovesOn) {
    PlayTo(8);
    EXPECT_TRUE(teach().isGun);
    EXPECT_TRUE(Lifted(Group("l")));
    EXPECT_TRUE(Lifted(Part("UI2DManager/teach_8")));
    Tap(*Cells("l").back());
    for (Node* cell : Cells("l")) EXPECT_EQ(Colour(*cell), kYellow);
    // 15 cells were painted singly in step 6 and the big group adds 206 at one stroke. The 19 left
    // over are the unpainted rest of the small group: 34 - 15.
    EXPECT_EQ(teach().c2_count, 240 - 15 - 206);
    EXPECT_EQ(teach().current_teach, 9);
    EXPECT_FALSE(teach().isGun);
    EXPECT_FALSE(Part("UI2DManager/btn_gun/selected").activeSelf());
    EXPECT_EQ(Part("UI2DManager/btn_gun").SiblingIndex(), 0) << "the fill tool goes back under the mask";
    EXPECT_TRUE(Part("UI2DManager/btn_auto").activeSelf());
    EXPECT_TRUE(Part("UI2DManager/teach_mask/teach_9").activeSelf());
}

// A gesture tried in step 1 or 5, and whether it has to complete that step.
struct ZoomGesture {
    const char* name;
    int step;
    std::function<void(TeachTest&)> gesture;
    bool completes;
};

class TeachZoomTest : public TeachTest, public ::testing::WithParamInterface<ZoomGesture> {};

// Steps 1 and 5 wait for fingers spreading or closing by 10 px in one frame, a wheel notch
// forward or back on a desktop, or the skip button.
TEST_P(TeachZoomTest, CompletesTheZoomStepOrNot) {
    const ZoomGesture& c = GetParam();
    PlayTo(c.step);
    c.gesture(*this);
    // A gesture that counts starts the zoom, which shows at once as step 0; one that does not
    // count leaves the step number alone.
    EXPECT_EQ(teach().current_teach, c.completes ? 0 : c.step);
    LiftFingers();
    engine::AdvanceSeconds(0.6);
    // After 0.6 s the zoom is over and the next step runs, so step 1 goes by way of 0 to 2 and
    // step 5 by way of 0 to 6.
    EXPECT_EQ(teach().current_teach, c.completes ? c.step + 1 : c.step);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TeachZoomTest,
    ::testing::Values(
        // The remembered distance starts at 0, so a first two-finger frame usually spreads.
        ZoomGesture{"Step1FirstFingersTenApart", 1, [](TeachTest& test) { test.Fingers(10); }, true},
        ZoomGesture{"Step1FirstFingersNineApart", 1, [](TeachTest& test) { test.Fingers(9); }, false},
        ZoomGesture{"Step1FingersClosing", 1,
                    [](TeachTest& test) {
                        // Set by hand, because measured from 0 the first frame at 300 would be a
                        // spread and would complete the step.
                        test.teach().last_finger_distance = 400;
                        test.Fingers(300);
                    },
                    false},
        ZoomGesture{"Step1WheelForward", 1, [](TeachTest& test) { test.Wheel(1); }, true},
        ZoomGesture{"Step1WheelBack", 1, [](TeachTest& test) { test.Wheel(-1); }, false},
        ZoomGesture{"Step1OneFinger", 1,
                    [](TeachTest& test) {
                        test.Tap(Vec2{540, 1000});
                    },
                    false},
        ZoomGesture{"Step5FingersClosingTen", 5,
                    [](TeachTest& test) {
                        // The first call only sets the remembered distance, as a spread means
                        // nothing in step 5. The second then closes by 400 - 390 = 10, which is
                        // just enough; the next case closes by 9 and is not.
                        test.Fingers(400);
                        test.Fingers(390);
                    },
                    true},
        ZoomGesture{"Step5FingersClosingNine", 5,
                    [](TeachTest& test) {
                        test.Fingers(400);
                        test.Fingers(391);
                    },
                    false},
        ZoomGesture{"Step5FingersSpreading", 5, [](TeachTest& test) { test.Fingers(900); }, false},
        ZoomGesture{"Step5WheelBack", 5, [](TeachTest& test) { test.Wheel(-1); }, true},
        ZoomGesture{"Step5WheelForward", 5, [](TeachTest& test) { test.Wheel(1); }, false},
        ZoomGesture{"Step5SkipButton", 5,
                    [](TeachTest& test) { test.Tap(test.Part("UI2DManager/teach_mask/teach_5/btn_next")); }, true}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(TeachTest, TheZoomsMoveTheBoardWhereTheNextStepsPlay) {
    // Counts as a spread from 0 to 200 and starts the zoom of step 1 in this very frame.
    Fingers(200);
    EXPECT_FALSE(Part("UI2DManager/teach_mask/teach_1").activeSelf());
    // The fingers go on spreading for ten frames while the zoom runs, and that must not start
    // anything further.
    Fingers(600, 10);
    EXPECT_EQ(teach().current_teach, 0) << "a running zoom takes no gesture";
    LiftFingers();
    engine::AdvanceSeconds(0.6);
    EXPECT_EQ(teach().scale_canvas->localScale(), (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(teach().scale_canvas->localPosition(), (Vec2{50, 500}));

    PlayTo(5);
    Fingers(400);
    // Leaves step 5 by a pinch and not by the skip button that PlayTo uses, because what is lifted
    // afterwards depends on the way taken.
    Fingers(300);
    EXPECT_TRUE(Part("UI2DManager/teach_mask/teach_6").activeSelf());
    LiftFingers();
    engine::AdvanceSeconds(0.6);
    EXPECT_EQ(teach().scale_canvas->localScale(), (Vec2{0.3f, 0.3f}));
    EXPECT_TRUE(Lifted(Group("l_1"))) << "after a pinch the band to paint comes up at once";
    EXPECT_TRUE(Lifted(*teach().c2));
    EXPECT_EQ(teach().ui->children().back().get(), teach().c2);
    // Every cell the next steps need is on screen, above the palette.
    for (const char* group : {"l_1", "l", "zy", "yy"})
        for (Node* cell : Cells(group)) {
            // The cell has to lie fully within x 0 to 1080 and y 400 to 1700, or a finger could
            // not reach it in the steps that follow.
            const engine::Rect r = engine::Screen::ScreenRect(*cell);
            EXPECT_TRUE(r.x >= 0 && r.x + r.w <= 1080 && r.y >= 400 && r.y + r.h <= 1700)
                << group << "/" << cell->name();
        }
}

TEST_F(TeachTest, AfterTheSkipButtonTheBandComesUpWithTheColour) {
    // PlayTo leaves step 5 by the skip button. On this way the band stays down and a first tip
    // asks for the colour; the tap on c2 then lifts the band, lowers the colour and changes the
    // tip.
    PlayTo(6);
    EXPECT_FALSE(Lifted(Group("l_1")));
    EXPECT_TRUE(Part("UI2DManager/teach_mask/teach_6/teach_6_1").activeSelf());
    Tap(*teach().c2);
    EXPECT_TRUE(Lifted(Group("l_1")));
    EXPECT_FALSE(Lifted(*teach().c2));
    EXPECT_FALSE(Part("UI2DManager/teach_mask/teach_6/teach_6_1").activeSelf());
    EXPECT_TRUE(Part("UI2DManager/teach_mask/teach_6/teach_6_2").activeSelf());
    // The selection mark moves under the chosen colour, and its number is the full 240 as no
    // yellow cell is painted yet.
    EXPECT_EQ(teach().select->parent(), teach().c2);
    EXPECT_EQ(teach().select_count->text, "240");
}

TEST_F(TeachTest, AHoldThenADragPaintsTheCellsPassedAQuickDragDoesNot) {
    PlayTo(6);
    Tap(*teach().c2);
    const auto centre = [](const Node& n) {
        const engine::Rect r = engine::Screen::ScreenRect(n);
        return Vec2{r.x + r.w / 2, r.y + r.h / 2};
    };
    // The forehead band's lowest row: cells 4_17 to 17_17, side by side.
    const auto row = [&](int from, int to) {
        std::vector<Node*> cells;
        for (int x = from; x <= to; ++x) cells.push_back(&Cell("l_1", std::to_string(x) + "_17"));
        return cells;
    };
    // Presses on the first cell, keeps still for the given time, then moves to one cell per frame
    // and releases on the last. The time held before the first move is what separates the two
    // calls below.
    const auto slide = [&](const std::vector<Node*>& cells, double holdSeconds) {
        Input::SetFinger(0, true, centre(*cells.front()));
        engine::AdvanceSeconds(holdSeconds);
        for (Node* cell : cells) {
            Input::SetFinger(0, true, centre(*cell));
            engine::AdvanceFrames(1);
        }
        Input::SetFinger(0, false, centre(*cells.back()));
        engine::AdvanceFrames(1);
    };
    // 0.05 s is too short to arm painting by dragging, while the 0.3 s below is long enough. The
    // two drags use separate cells, so the first cannot colour the result of the second.
    slide(row(4, 9), 0.05);
    for (Node* cell : row(4, 9)) EXPECT_NE(Colour(*cell), kYellow) << "a quick drag paints nothing";
    EXPECT_FALSE(teach().isEnter);

    slide(row(10, 17), 0.3);
    for (Node* cell : row(11, 17)) EXPECT_EQ(Colour(*cell), kYellow) << cell->name();
    // Cells 11 to 17 make seven. Cell 10, where the finger was held, is not among them: the drag
    // paints the cells it enters after arming.
    EXPECT_EQ(teach().teach_6_count, 7);
    EXPECT_FALSE(teach().isEnter) << "the release disarms";
}

TEST_F(TeachTest, InStepTenABlackCellPaintsBlackWhateverIsSelected) {
    PlayTo(10);
    // Yellow is still selected from the steps before, which is what makes the black paint below
    // worth checking.
    EXPECT_EQ(teach().select_index, 2);
    Node& eye = *Cells("yy").front();
    Tap(eye);
    EXPECT_EQ(Colour(eye), kBlack);
    // The badge goes on showing the selected colour, yellow, and yellow's count.
    EXPECT_EQ(teach().select_color->color, teach().c2_color);
    EXPECT_EQ(teach().select_count->text, std::to_string(teach().c2_count));
    // The same 19 that step 8 left: a black paint must not be taken off yellow's count.
    EXPECT_EQ(teach().c2_count, 19);
    EXPECT_EQ(teach().teach_10_count, 1);
    EXPECT_FALSE(eye.Find("Text")->activeSelf());
}

TEST_F(TeachTest, TheTypedMessageThenTheZoomOutTip) {
    PlayTo(4);
    Node& tip = Part("UI2DManager/teach_mask/teach_4");
    const engine::Label& typed = LabelOf(tip);
    EXPECT_TRUE(tip.activeSelf());
    EXPECT_FALSE(Part("UI2DManager/teach_mask/teach_3").activeSelf());
    EXPECT_FALSE(Lifted(Group("z"))) << "the mouth goes back under the mask";
    // Taken after the first character's update, which fell into the last frame of PlayTo, so 15 of
    // the 16 are left to count.
    const int sounds = DrawSounds();
    engine::AdvanceSeconds(0.06);
    EXPECT_EQ(typed.text, "正") << "one character each 0.05 s";
    engine::AdvanceSeconds(0.7);
    EXPECT_EQ(typed.text, TeachManager::kTypedMessage);
    EXPECT_EQ(DrawSounds() - sounds, 15) << "16 updates, the first with the last red paint's frame";
    // The full text stays up for a while: 0.06 + 0.7 + 1.4 = 2.16 s into the step it is still
    // there, and 0.15 s later, at 2.31 s, step 5 has begun.
    engine::AdvanceSeconds(1.4);
    EXPECT_EQ(teach().current_teach, 4);
    engine::AdvanceSeconds(0.15);
    EXPECT_EQ(teach().current_teach, 5);
    EXPECT_FALSE(tip.activeSelf());
    EXPECT_TRUE(Part("UI2DManager/teach_mask/teach_5").activeSelf());
}

// Each rule tests its step, so a repeat of an action that already moved the script on
// changes nothing.
TEST_F(TeachTest, EveryStepIsEnteredOnce) {
    PlayTo(3);
    // This click already led from step 2 to 3; called again it must neither change the step nor
    // lower the mouth.
    teach().OnC3Click();
    EXPECT_EQ(teach().current_teach, 3);
    EXPECT_TRUE(Lifted(Group("z")));

    PlayTo(7);
    EXPECT_EQ(teach().teach_6_count, 15);
    EXPECT_FALSE(Lifted(Group("l_1")));
    // The last cell of the band is still unpainted, as 15 of the 34 were enough, so it is the step
    // that keeps the counter from moving.
    Cells("l_1").back()->GetComponent<TeachColorButton>()->Request();
    EXPECT_EQ(teach().teach_6_count, 15);
    EXPECT_EQ(teach().current_teach, 7);
    // The skip button's handler belongs to steps 1 and 5 and must not start a zoom from step 7.
    teach().OnNextClick();
    EXPECT_EQ(teach().current_teach, 7);

    PlayTo(8);
    // Two taps leave the tool as it was, switched on, which PlayTo relies on when it fills the big
    // group with a single tap for step 9.
    Tap(Part("UI2DManager/btn_gun"));
    Tap(Part("UI2DManager/btn_gun"));
    EXPECT_EQ(teach().current_teach, 8) << "the fill tool again is no new step";

    PlayTo(11);
    EXPECT_FALSE(Part("UI2DManager/teach_mask").activeSelf());
    EXPECT_FALSE(Lifted(Group("zy")));
    EXPECT_FALSE(Lifted(Group("yy")));
    // The script has ended, so one more request may not raise the counter above the 18 that
    // completed step 10.
    Cells("yy").back()->GetComponent<TeachColorButton>()->Request();
    EXPECT_EQ(teach().teach_10_count, 18);
    EXPECT_EQ(teach().current_teach, 11);
    // The ending runs on time alone. At 0.5 s the board has shrunk, at 1.05 s the panel is up but
    // its pointers are hidden, and at 1.4 s the panel has its full size and the pointers show.
    engine::AdvanceSeconds(0.5);
    EXPECT_EQ(teach().scale_canvas->localScale(), (Vec2{0.1f, 0.1f}));
    EXPECT_EQ(teach().scale_canvas->localPosition(), (Vec2{0, 150}));
    EXPECT_EQ(Part("UI2DManager/btn_auto").SiblingIndex(), 0) << "the auto tool goes under the board";
    EXPECT_FALSE(Part("UI2DManager/finished_panel").activeSelf()) << "half a second after the zoom";
    engine::AdvanceSeconds(0.55);
    EXPECT_TRUE(Part("UI2DManager/finished_panel").activeSelf());
    EXPECT_FALSE(Part("UI2DManager/finished_panel/Finish_Teach_1").activeSelf());
    engine::AdvanceSeconds(0.35);
    EXPECT_EQ(Part("UI2DManager/finished_panel").localScale(), (Vec2{1, 1}));
    EXPECT_TRUE(Part("UI2DManager/finished_panel/Finish_Teach_1").activeSelf());
    EXPECT_TRUE(Part("UI2DManager/finished_panel/Grallery_F").activeSelf());
}

// Counts the loads of the home scene over all tests in this process and is not reset, so a test
// notes the value before it acts and expects one more.
int homeLoads = 0;

void ExpectHomeRequested(int before) { EXPECT_EQ(homeLoads, before + 1) << "the home screen opens"; }

TEST_F(TeachTest, LeavingWithTheBackKeyBeforeTheEndLeavesNoTeachKey) {
    // A counting function takes the place of the home scene's loader, so the request can be seen
    // without building that screen.
    engine::SceneManager::Get().RegisterScene(kHomeScene, [](int) {
        ++homeLoads;
        return true;
    });
    PlayTo(9);
    const int before = homeLoads;
    Input::PressBack();
    engine::AdvanceFrames(1);
    ExpectHomeRequested(before);
    EXPECT_FALSE(engine::Prefs::HasKey("teach"));
    // Slot zero stays empty, because the face is hung by the gallery button of the finish panel
    // and not by painting it.
    EXPECT_EQ(GameData::gallery_show[0], 0);
}

TEST_F(TeachTest, HangingTheFaceReplacesSlotZeroAndStoresTheTeachKey) {
    engine::SceneManager::Get().RegisterScene(kHomeScene, [](int) {
        ++homeLoads;
        return true;
    });
    // Something else hangs in the slot already, which shows that the tutorial's picture replaces
    // it and does not just fill an empty place.
    GameData::ChangeGalleryShow(0, 21);
    PlayToFinishPanel();
    Node& gallery = Part("UI2DManager/finished_panel/btn_gallery");
    // One tap does all that is checked next: it stores the picture and the key, locks the button
    // with a new text, stops its animation and swaps the first pointers for those of the way back.
    Tap(gallery);
    EXPECT_EQ(GameData::gallery_show[0], 186);
    EXPECT_EQ(GameData::finished_list, std::vector<int>{186});
    EXPECT_EQ(engine::Prefs::GetInt("teach", 0), 1);
    EXPECT_FALSE(gallery.GetComponent<engine::Button>()->interactable());
    EXPECT_EQ(LabelOf(gallery).text, "已展示");
    EXPECT_FALSE(gallery.GetComponent<engine::LoopAnimation>()->playing());
    EXPECT_FALSE(Part("UI2DManager/finished_panel/Finish_Teach_1").activeSelf());
    EXPECT_FALSE(Part("UI2DManager/finished_panel/Grallery_F").activeSelf());
    for (const char* shown : {"btn_return", "Finish_Teach_2", "Return_F"})
        EXPECT_TRUE(Part(std::string("UI2DManager/finished_panel/") + shown).activeSelf()) << shown;

    const int before = homeLoads;
    Tap(Part("UI2DManager/finished_panel/btn_return"));
    ExpectHomeRequested(before);
}

}  // namespace
}  // namespace teach_test

namespace teach_test {
namespace {

// A tutorial layout that lost a part says which one and hands the player back to the home
// screen instead of leaving a tutorial that cannot be finished.
TEST(TeachLayoutTest, AnIncompleteLayoutIsLoggedAndLeadsHome) {
    test::ScopedDataDir data;
    engine::LogCapture log;
    engine::SceneManager::Get().RegisterScene(kHomeScene, [](int) {
        ++homeLoads;
        return true;
    });
    const int before = homeLoads;
    engine::Node& root = engine::SceneManager::Get().CreateRoot("TeachManager", engine::Space::UI);
    // The canvas is there and the mask is not, so the search for parts gets as far as teach_mask
    // and names it by its full path.
    root.CreateChild("UI2DManager").CreateChild("scale_canvas");
    TeachManager& teach = root.AddComponent<TeachManager>();
    EXPECT_TRUE(log.Contains("the part TeachManager/UI2DManager/teach_mask of the tutorial is missing"))
        << log.Lines().size();
    // The handlers are called while the broken scene still exists; they have to return before
    // touching parts that were not found.
    teach.OnC3Click();
    teach.OnNextClick();
    EXPECT_EQ(teach.select_index, 0) << "its handlers do nothing";
    engine::AdvanceFrames(1);  // the switch home takes the broken scene with it
    ExpectHomeRequested(before);
}

}  // namespace
}  // namespace teach_test
