/*
 * Drives the colouring controls on the real layout: palette pages, count badge, selection frame,
 * painting tools, return button and the state after a picture is finished or fails to load. Each
 * test opens a small picture, calls the click or swipe handlers directly and then reads the
 * visible nodes, the board's flags or the recorded sounds. Page slides run on frame time, so tests
 * advance the clock before they look at the result. Settings such as tool counts or developer mode
 * are made before the scene opens.
 */
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "ControlsFixture.h"
#include "engine/core/Log.h"
#include "engine/layout/Layouts.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/GameData.h"
#include "game/picture/ColorKey.h"
#include "game/services/SDKManager.h"

using engine::AdvanceSeconds;

namespace controls_test {
namespace {

const engine::Color kRed = engine::Color::FromBytes(255, 0, 0);
const engine::Color kBlue = engine::Color::FromBytes(0, 0, 255);
const engine::Color kNone = engine::Color::Clear();

float X(const engine::Node* node) { return node->localPosition().x; }

class PaletteTest : public ControlsTest {
protected:
    // Looks at each button's own active flag, not its parents', so it lists a page's numbers even
    // when the page node is hidden.
    std::vector<std::string> ShownNumbers(int page) const {
        std::vector<std::string> numbers;
        for (int slot = 1; slot <= UI2DManager::kColorsPerPage; ++slot)
            if (Button(page, slot).node().activeSelf())
                numbers.push_back(Button(page, slot).node().Find("Text")->GetComponent<engine::Label>()->text);
        return numbers;
    }
    // The page dots, from the left.
    std::vector<const engine::Image*> Dots() const {
        std::vector<const engine::Image*> dots;
        for (const auto& child : Ui("down/color_scorll").children())
            if (child->name() == "color_point") dots.push_back(child->GetComponent<engine::Image>());
        return dots;
    }
    float PointAlpha(int i) const { return Dots().at(i)->color.a; }
    engine::Node& Page(int page) const { return Ui("down/color_scorll/page_" + std::to_string(page)); }
};

// Ten colours exactly fill one page, so both swipes must leave it in place and the second page
// node switched off.
TEST_F(PaletteTest, TenColoursAreOnePageThatNoSwipeMoves) {
    UI2DManager& ui = OpenPalette(10);
    EXPECT_EQ(Dots().size(), 1u);
    ui.NextPage();
    ui.PrevPage();
    EXPECT_EQ(X(&Page(1)), 0);
    EXPECT_FALSE(Page(2).activeSelf());
    EXPECT_EQ(ShownNumbers(1), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
}

// The eleventh colour is the first that needs a second page, which brings a second dot with it.
TEST_F(PaletteTest, ElevenColoursShowOneButtonOnTheSecondPage) {
    UI2DManager& ui = OpenPalette(11);
    EXPECT_EQ(Dots().size(), 2u);
    ui.NextPage();
    AdvanceSeconds(0.6);
    EXPECT_EQ(ShownNumbers(2), std::vector<std::string>{"11"});
    EXPECT_FALSE(Page(1).activeSelf());
}

TEST_F(PaletteTest, TwentyColoursSlideThePagesSideBySideAndTheDotsFollow) {
    UI2DManager& ui = OpenPalette(20);
    ui.NextPage();
    ui.NextPage();  // ignored: a slide is running
    // About halfway through the slide. The pages are 1080 apart, so the outgoing one is near -540
    // and the incoming one near 540; the tolerance of 30 allows for easing of time into frames.
    AdvanceSeconds(0.25);
    EXPECT_NEAR(X(&Page(1)), -540, 30);
    EXPECT_NEAR(X(&Page(2)), 540, 30);
    EXPECT_TRUE(Page(1).activeSelf());
    // Now 0.55 seconds in, the slide is over: the new page rests at exactly 0 and the old one is
    // switched off.
    AdvanceSeconds(0.3);
    EXPECT_TRUE(Page(2).activeSelf());
    EXPECT_EQ(X(&Page(2)), 0);
    EXPECT_FALSE(Page(1).activeSelf());
    // The first slot of page two holds the eleventh colour, which is index 10 of the palette.
    EXPECT_EQ(Button(2, 1).GetColor16(), ColorKey::Of(PaletteColor(10)));
    EXPECT_EQ(ShownNumbers(2).back(), "20");
    EXPECT_FLOAT_EQ(PointAlpha(0), 0.4f);
    EXPECT_FLOAT_EQ(PointAlpha(1), 1);

    ui.PrevPage();  // back from the left, more slowly
    // The forward slide was over by 0.55 seconds, but this one is still moving at 0.6 and needs
    // the further 0.3 to end.
    AdvanceSeconds(0.6);
    EXPECT_LT(X(&Page(1)), 0);  // still coming in from the left
    EXPECT_TRUE(Page(2).activeSelf());
    AdvanceSeconds(0.3);
    EXPECT_EQ(ShownNumbers(1).front(), "1");
    EXPECT_EQ(X(&Page(1)), 0);
    // The page that left is parked one page width to the right.
    EXPECT_EQ(X(&Page(2)), 1080);
    EXPECT_FLOAT_EQ(PointAlpha(0), 1);
    EXPECT_FLOAT_EQ(PointAlpha(1), 0.4f);
}

// Page nodes take turns: with three pages the first node comes back holding colours 21 to
// 30, and the frame of colour 1 must not mark colour 21.
TEST_F(PaletteTest, TheSelectionFrameStaysWithItsColourWhenAPageNodeIsReused) {
    UI2DManager& ui = OpenPalette(30);
    // Opening a picture selects its first colour, so the frame starts on button 1.
    ASSERT_EQ(Frame().parent(), &Button(1, 1).node());
    // Two swipes show colours 11 to 20 on the second node and then 21 to 30 on the first one
    // again. Each wait lets the slide end, since a swipe during a slide is ignored.
    for (int i = 0; i < 2; ++i) {
        ui.NextPage();
        AdvanceSeconds(0.6);
    }
    EXPECT_EQ(Button(1, 1).node().Find("Text")->GetComponent<engine::Label>()->text, "21");
    // The frame still exists, but colour 1 is on no visible page, so it must not be seen.
    EXPECT_FALSE(Frame().activeInHierarchy());
    for (int i = 0; i < 2; ++i) {
        ui.PrevPage();
        // Going back is slower, so the 0.6 seconds used on the way forward would not be enough.
        AdvanceSeconds(0.9);
    }
    EXPECT_EQ(Frame().parent(), &Button(1, 1).node());
    EXPECT_TRUE(Frame().activeInHierarchy());
}

// Half-transparent blue still counts as paintable by its colour key, yet the palette offers only
// the opaque red.
TEST_F(PaletteTest, AColourThatIsNotOpaqueHasNoButton) {
    Open(2, 1, {kRed, kBlue.WithAlpha(0.5f)});
    EXPECT_EQ(ShownNumbers(1), std::vector<std::string>{"1"});
}

// With no cell to paint the picture counts as finished from the start, so the finished panel is
// up. A picture that fails to load also has no colours but must not show that panel.
TEST_F(PaletteTest, APictureWithNothingToPaintHasOneEmptyPageAndNoSelection) {
    UI2DManager& ui = Open(1, 1, {kNone});
    EXPECT_TRUE(ShownNumbers(1).empty());
    EXPECT_EQ(Dots().size(), 1u);
    EXPECT_TRUE(ui.GetCurrentColor16().empty());
    EXPECT_FALSE(Shown("down/color_count"));
    EXPECT_TRUE(Shown("finished_panel"));
}

// A number of cells of one colour and the badge width expected for it.
struct BadgeCase {
    int cells;
    float width;
};

TEST_F(ControlsTest, TheBadgeShowsTheCountOnAWidthByItsDigits) {
    // 1234 cells of the first colour and 7 of the second, the rest background.
    std::vector<engine::Color> pixels(64 * 20, engine::Color::White());
    // Of the 1280 pixels, 1234 are red, the next 7 blue and the last 39 stay white. Red comes
    // first in the picture, so it gets button 1 and blue button 2.
    std::fill_n(pixels.begin(), 1234, kRed);
    std::fill_n(pixels.begin() + 1234, 7, kBlue);
    Open(64, 20, pixels);
    // Red is selected on opening, so starting with the 7 blue cells makes both clicks change the
    // selection.
    for (const BadgeCase c : {BadgeCase{7, 120}, BadgeCase{1234, 180}}) {
        SCOPED_TRACE(c.cells);
        Button(1, c.cells == 7 ? 2 : 1).OnButtonClick();
        EXPECT_EQ(Text("down/color_count/Text"), std::to_string(c.cells));
        EXPECT_EQ(Ui("down/color_count").size(), (engine::Vec2{c.width, 51}));
        EXPECT_EQ(Ui("down/color_count/color").GetComponent<engine::Image>()->color, c.cells == 7 ? kBlue : kRed);
        EXPECT_EQ(Frame().parent(), &Button(1, c.cells == 7 ? 2 : 1).node());
    }
}

TEST_F(ControlsTest, FinishingTheSelectedColourEmptiesTheSelectionAndChecksItsButton) {
    UI2DManager& ui = Open(3, 1, {kRed, kBlue, kRed});
    ASSERT_EQ(ui.GetCurrentColor16(), ColorKey::Of(kRed));
    // Red has two cells: the first paint leaves a count of 1 and no check mark, the second
    // finishes the colour.
    PaintCell(0, 0);
    EXPECT_EQ(Text("down/color_count/Text"), "1");
    EXPECT_FALSE(Button(1, 1).node().Find("check")->activeSelf());
    PaintCell(2, 0);
    EXPECT_TRUE(ui.GetCurrentColor16().empty());
    EXPECT_EQ(board().unfinished_count, 1);
    EXPECT_TRUE(Button(1, 1).node().Find("check")->activeSelf());
    EXPECT_FALSE(Button(1, 1).node().Find("Text")->activeSelf());
    EXPECT_EQ(Text("down/color_count/Text"), "0");
    // The selection is empty now, but the frame stays on the button that was just finished.
    EXPECT_EQ(Frame().parent(), &Button(1, 1).node());

    Button(1, 1).OnButtonClick();  // a finished colour cannot be selected again
    EXPECT_TRUE(ui.GetCurrentColor16().empty());
}

TEST_F(ControlsTest, AColourFinishedOnAPageOutOfViewIsCountedAtOnceAndCheckedWhenShown) {
    UI2DManager& ui = OpenPalette(11);
    // The cell at x = 10 holds the eleventh colour, whose button belongs to the second page, while
    // the first page is showing.
    PaintCell(10, 0);  // as the auto tool does, whatever is selected
    EXPECT_EQ(board().unfinished_count, 10);
    ui.NextPage();
    AdvanceSeconds(0.6);
    EXPECT_TRUE(Button(2, 1).node().Find("check")->activeSelf());
    EXPECT_FALSE(Button(2, 1).node().Find("Text")->activeSelf());
}

TEST_F(ControlsTest, TheToolsAreNeverSelectedTogether) {
    UI2DManager& ui = Open(2, 1, {kRed, kBlue});
    // The marks of the two tools, gun first and auto second.
    const auto marks = [&] { return std::pair{Shown("down/btn_gun/selected"), Shown("down/btn_auto/selected")}; };
    ui.OnGunButtonClick();
    EXPECT_EQ(marks(), std::pair(true, false));
    EXPECT_TRUE(board().isGun);
    ui.OnAutoButtonClick();
    EXPECT_EQ(marks(), std::pair(false, true));
    EXPECT_FALSE(board().isGun);
    EXPECT_TRUE(board().isAuto);
    ui.OnGunButtonClick();
    EXPECT_EQ(marks(), std::pair(true, false));
    EXPECT_FALSE(board().isAuto);
    // A second click on the tool in hand puts it down.
    ui.OnGunButtonClick();
    EXPECT_EQ(marks(), std::pair(false, false));
    EXPECT_FALSE(board().isGun);
    // One sound for each of the four clicks, including the one that puts the gun down.
    EXPECT_EQ(Played("button"), 4);
    EXPECT_EQ(Played("warn"), 0);
}

TEST_F(ControlsTest, AToolButtonWithNoToolsOnlyWarns) {
    GameData::gun_count = 0;
    UI2DManager& ui = Open(2, 1, {kRed, kBlue});
    // The auto tool is taken up first to show that a refused gun click neither drops it nor moves
    // the mark.
    ui.OnAutoButtonClick();
    ui.OnGunButtonClick();
    EXPECT_EQ(Played("warn"), 1);
    EXPECT_TRUE(board().isAuto);
    EXPECT_FALSE(board().isGun);
    EXPECT_TRUE(Shown("down/btn_auto/selected"));
    EXPECT_EQ(Text("down/btn_gun/Text"), "0");
}

TEST_F(ControlsTest, UsingTheLastToolPutsItDown) {
    // With a single tool left, one use brings the count to 0, which must clear both the board's
    // flag and the mark on the button.
    GameData::auto_count = 1;
    UI2DManager& ui = Open(2, 1, {kRed, kBlue});
    ui.OnAutoButtonClick();
    ui.OnUseAuto();
    EXPECT_EQ(Text("down/btn_auto/Text"), "0");
    EXPECT_FALSE(board().isAuto);
    EXPECT_FALSE(Shown("down/btn_auto/selected"));
}

TEST_F(ControlsTest, ReturningHomeUnpaintedLeavesAnEmptyRecordAndSwitchesScene) {
    UI2DManager& ui = Open(2, 1, {kRed, kBlue});
    ui.OnReturnButtonClick();
    EXPECT_EQ(engine::Prefs::GetString(GameData::texture_path, "<none>"), "");
    // No frame is advanced after the click, so the switch is only asked for here and not yet
    // carried out.
    EXPECT_TRUE(engine::SceneManager::Get().switchPending());
    EXPECT_EQ(Played("button"), 1);
}

TEST_F(ControlsTest, TheDeveloperButtonIsOnlyThereInDeveloperMode) {
    Open(2, 1, {kRed, kBlue});
    EXPECT_FALSE(Shown("btn_test_auto"));
    // Ends the first scene so that the second Open starts afresh; the flag is set before it
    // because the same picture is then opened in developer mode. TearDown turns the flag off
    // again.
    engine::FrameLoop::Reset();
    UI2DManager::developer_mode = true;
    Open(2, 1, {kRed, kBlue});
    EXPECT_TRUE(Shown("btn_test_auto"));
}

// The picture has a single cell, so one paint finishes it.
TEST_F(ControlsTest, AllButtonsGoWhenThePictureIsDone) {
    Open(1, 1, {kRed});
    PaintCell(0, 0);
    for (const char* path : {"down", "btn_return", "btn_share", "btn_local"}) EXPECT_FALSE(Shown(path)) << path;
}

// One way a picture can fail to load, with the text its error must contain.
struct UnloadableCase {
    const char* what;
    const char* folder;   // a catalogue folder, or empty for a player's file
    const char* name;     // the picture's name, or the file written into the data folder
    const char* content;  // what that file holds; null: there is no such file
    const char* logged;   // part of the load error
};

// Nothing to paint, but the bar still tells the truth: the player's own tool counts, and no
// colour buttons standing empty.
TEST_F(ControlsTest, APictureThatCannotLoadShowsTheToolsAndNoEmptyColourButtons) {
    const UnloadableCase cases[] = {
        {"missing catalogue picture", "Animals/", "no_such_picture", nullptr, "Textures/Animals/no_such_picture"},
        {"missing file", "", "gone.png", nullptr, "gone.png"},
        {"damaged file", "", "damaged.png", "not a picture", "damaged.png"},
    };
    for (const UnloadableCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts without the scene of the one before. SetUp created the services only
        // once, so they are created again after the clearing.
        engine::SceneManager::Get().Clear();
        SDKManager::CreatePersistent();
        const std::string file = (data_.path() / c.name).string();
        // Without content no file is written, which is what makes the missing-file case.
        if (c.content) std::ofstream(file) << c.content;
        // A catalogue picture is given as a folder and a name, a player's file as its full path
        // with no name.
        GameData::texture_path = *c.folder ? c.folder : file;
        GameData::texture_name = *c.folder ? std::optional<std::string>(c.name) : std::nullopt;
        engine::LogCapture log;
        ASSERT_TRUE(engine::Layouts::LoadScene("layouts/board")) << engine::Layouts::lastError();
        engine::AdvanceFrames(1);

        // This test sets no tool counts, so 5 and 20 are the starting numbers; the controls must
        // show them even though no picture was loaded.
        EXPECT_EQ(Text("down/btn_gun/Text"), "5");
        EXPECT_EQ(Text("down/btn_auto/Text"), "20");
        for (int page : {1, 2})
            for (int slot = 1; slot <= UI2DManager::kColorsPerPage; ++slot)
                EXPECT_FALSE(Button(page, slot).node().activeInHierarchy()) << "page " << page << " c" << slot;
        EXPECT_FALSE(Shown("down/color_count")) << "no count badge without a colour";
        EXPECT_TRUE(log.Contains(c.logged)) << "the load error names the picture";
        EXPECT_FALSE(Shown("finished_panel")) << "nothing was finished";
    }
}

}  // namespace
}  // namespace controls_test
