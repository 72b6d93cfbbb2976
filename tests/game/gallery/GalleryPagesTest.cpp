/*
 * Turns the gallery's pages by arrow, swipe and key, and checks when the picker or an open dialog
 * takes the press instead. Two walls take turns showing the pages, and input is ignored while one
 * slides out and the other in, so the tests settle after a turn before they read the label or turn
 * again. Heights on the screen matter: a swipe has to start above the floor, and the picker keeps
 * itself open for presses within its own band.
 */
#include <gtest/gtest.h>

#include "GalleryFixture.h"
#include "engine/input/Input.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/GameData.h"
#include "game/gallery/GalleryFrame.h"

namespace gallery_test {
namespace {

// Screen points (pixels from the bottom-left): on the wall, on the floor, on the picker.
constexpr engine::Vec2 kWall{700, 1150};
constexpr engine::Vec2 kFloor{540, 400};

class GalleryPagesTest : public GalleryTest {
protected:
    // The page the label shows, "3/10" on the third.
    int Page() const { return std::stoi(Text("GalleryPanel/coin/page/text")); }
    // Steps one page at a time and waits for the slide, since a click during it would be ignored.
    // The loop ends only when the label shows the page, so the page asked for must be one that
    // exists.
    void GoTo(int page) {
        while (Page() != page) {
            if (Page() < page) gallery().OnRightClick();
            else gallery().OnLeftClick();
            Settle();
        }
    }
};

TEST_F(GalleryPagesTest, ArrowsShowWhereThereIsAPageToTurnTo) {
    Open();
    const struct {
        int page;
        bool left, right;
    } cases[] = {{1, false, true}, {2, true, true}, {9, true, true}, {10, true, false}};
    for (const auto& c : cases) {
        GoTo(c.page);
        EXPECT_EQ(Page(), c.page);
        EXPECT_EQ(Shown("GalleryPanel/left"), c.left) << "page " << c.page;
        EXPECT_EQ(Shown("GalleryPanel/right"), c.right) << "page " << c.page;
        EXPECT_EQ(Text("GalleryPanel/coin/page/text"), std::to_string(c.page) + "/10");
    }
    // Far longer than a swipe needs and well above the floor, so only the end of the gallery can
    // stop it.
    Swipe({800, 1200}, {400, 1200});
    Settle();
    EXPECT_EQ(Page(), 10) << "a swipe to the left on the last page turns nothing";
}

TEST_F(GalleryPagesTest, SwipesTurnPagesPastAHundredPixelsAndAboveTheFloor) {
    const struct {
        engine::Vec2 from, to;
        int page;  // after the swipe, from page 2
    } cases[] = {
        {{700, 1150}, {600, 1150}, 2},  // exactly 100 pixels
        {{700, 1150}, {599, 1150}, 3},  // 101 pixels to the left: the next page
        {{599, 1150}, {700, 1150}, 1},  // 101 to the right: the previous page
        {{700, 655}, {300, 655}, 2},    // a press at 655 never turns
        {{700, 656}, {300, 900}, 3},    // one pixel higher it does, wherever it lifts
        {{700, 400}, {100, 1400}, 2},
    };
    Open();
    for (const auto& c : cases) {
        // Starting on page 2 leaves room both ways, so a wrong turn in either direction shows up
        // in the label.
        GoTo(2);
        Swipe(c.from, c.to);
        Settle();
        EXPECT_EQ(Page(), c.page) << c.from.x << "," << c.from.y << " to " << c.to.x << "," << c.to.y;
    }
}

TEST_F(GalleryPagesTest, APageSlidesInWhileTheOldOneSlidesOut) {
    GalleryPanel& g = Open();
    EXPECT_TRUE(Shown("GalleryPanel/wall_one"));
    EXPECT_FALSE(Shown("GalleryPanel/wall_two"));
    // A touch takes two frames, much less than the slide, so the checks that follow see it under
    // way with both walls active.
    Touch("GalleryPanel/right");
    EXPECT_TRUE(Shown("GalleryPanel/wall_two")) << "both walls show during the slide";
    EXPECT_TRUE(Shown("GalleryPanel/floor/floor_two"));
    // This swipe and the click after it would each turn a page at rest. If either were queued or
    // counted, the label would read 3 or more after settling.
    Swipe(kWall, {kWall.x - 300, kWall.y});
    g.OnRightClick();
    Settle();
    EXPECT_EQ(Page(), 2) << "neither a swipe nor an arrow counts during the slide";
    EXPECT_FALSE(Shown("GalleryPanel/wall_one"));
    EXPECT_FALSE(Shown("GalleryPanel/floor/floor_one"));
    EXPECT_TRUE(Shown("GalleryPanel/wall_two"));
    EXPECT_EQ(Ui("GalleryPanel/wall_two").localPosition().x, 0);
    EXPECT_EQ(g.wall_two.frame_list[0]->GetIndex(), 9) << "the second page shows slots 9 to 17";
    g.OnRightClick();
    Settle();
    EXPECT_EQ(Page(), 3) << "once the slide is over the arrows turn again";
}

TEST_F(GalleryPagesTest, ArrowKeysTurnPagesOnlyWhenTheArrowCouldBeTapped) {
    GalleryPanel& g = Open();
    engine::Input::PressKey(engine::Key::Left);
    engine::AdvanceFrames(1);
    EXPECT_EQ(Page(), 1) << "no page before the first";
    engine::Input::PressKey(engine::Key::Right);
    // The first key press has to be over and without effect before this one, or the two could
    // cancel out and still leave page 1.
    Settle();
    EXPECT_EQ(Page(), 2);
    engine::Input::PressKey(engine::Key::Left);
    Settle();
    EXPECT_EQ(Page(), 1);

    g.ShowCoinPanel();
    engine::Input::PressKey(engine::Key::Right);
    Settle();
    EXPECT_EQ(Page(), 1) << "an open dialog covers the arrows";
}

TEST_F(GalleryPagesTest, NothingBehindAnOpenDialogTurns) {
    GalleryPanel& g = Open();
    g.OnRightClick();
    Settle();
    // The gallery is at level 1, so page 2 is the next one to buy. If the swipe below reached the
    // wall, the offer would stay open over a different page.
    g.OnUnlockWall();  // the level-up offer of page 2 covers the whole screen
    Settle();
    ASSERT_TRUE(Shown("lock_panel"));
    Swipe({900, 1200}, {200, 1200});
    Settle();
    EXPECT_EQ(Page(), 2);
    EXPECT_EQ(g.wall_two.frame_list[0]->GetIndex(), 9) << "the offer is still for this page";
}

TEST_F(GalleryPagesTest, ThePickerStaysForPressesInItsBandAndClosesForOthers) {
    Hang({0, 0, 0});
    GalleryPanel& g = Open();
    g.ShowSelectSlider(*g.wall_one.frame_list[0]);
    // 500 lies inside the picker's band and also below the height where swipes may start, so
    // neither the closing nor the turn applies.
    Swipe({800, 500}, {300, 500});
    Settle();
    EXPECT_TRUE(Shown("GalleryPanel/select_slider")) << "a press at 500 keeps the picker";
    EXPECT_EQ(Page(), 1) << "and turns no page";

    // One press does both jobs: 900 is above the band, which closes the picker, and above the
    // floor, which lets the same movement turn the page.
    Swipe({800, 900}, {300, 900});
    Settle();
    EXPECT_FALSE(Shown("GalleryPanel/select_slider")) << "a press at 900 closes it";
    EXPECT_EQ(Page(), 2) << "and may start a swipe";
}

// Any press outside 180..815 hides the picker, one on the top bar or the tab bar too.
TEST_F(GalleryPagesTest, APressOutsideThePickersBandHidesItWhereverItLands) {
    struct Case {
        const char* where;
        engine::Vec2 at;
        bool stays;
    };
    // The two ends of the band belong to it: 180 and 815 keep the picker, while one pixel beyond
    // either, 179 or 816, hides it. The x values near the left edge keep the first four presses
    // off the frames.
    const Case cases[] = {
        {"the band's foot", {20, 180}, true}, {"the band's top", {20, 815}, true}, {"below the band", {20, 179}, false},
        {"above the band", {20, 816}, false}, {"the top bar", {800, 1835}, false}, {"the tab bar", {270, 60}, false},
    };
    Hang({0, 0, 0});
    GalleryPanel& g = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        g.ShowSelectSlider(*g.wall_one.frame_list[0]);
        Press(c.at);
        Release(c.at);
        EXPECT_EQ(Shown("GalleryPanel/select_slider"), c.stays);
        EXPECT_EQ(Shown("GalleryPanel/wall_one/frame_1/choosing"), c.stays);
        ASSERT_FALSE(Shown("lock_panel")) << "the press is on no frame";
        // After the cases where the picker stays, this closes it, so the next case opens it afresh
        // and doesn't depend on the one before.
        g.HideSelectSlider();
    }
}

TEST_F(GalleryPagesTest, TheSameFrameTappedAgainOrTheBackKeyClosesThePicker) {
    Hang({0, 0, 0});
    Open();
    // Real touches instead of a call to ShowSelectSlider, because the press handling that hides
    // the picker and the frame's own tap have to work together here. The frame lies outside the
    // band, and yet the second tap must not hide the picker and open it again.
    Touch("GalleryPanel/wall_one/frame_1");
    ASSERT_TRUE(Shown("GalleryPanel/select_slider"));
    Touch("GalleryPanel/wall_one/frame_1");
    EXPECT_FALSE(Shown("GalleryPanel/select_slider")) << "the same frame again closes it";
    Touch("GalleryPanel/wall_one/frame_1");
    EXPECT_TRUE(Shown("GalleryPanel/select_slider")) << "and once more opens it";
    Touch("GalleryPanel/wall_one/frame_2");
    EXPECT_TRUE(Shown("GalleryPanel/select_slider")) << "another frame takes the picker over";
    EXPECT_TRUE(Shown("GalleryPanel/wall_one/frame_2/choosing"));
    EXPECT_FALSE(Shown("GalleryPanel/wall_one/frame_1/choosing"));

    engine::Input::PressBack();
    engine::AdvanceFrames(1);
    EXPECT_FALSE(Shown("GalleryPanel/select_slider"));
    EXPECT_FALSE(Shown("GalleryPanel/wall_one/frame_2/choosing"));
    EXPECT_EQ(engine::SceneManager::Get().currentScene(), 1) << "the back key only closed the picker";
    EXPECT_FALSE(Shown("ConfirmDialog"));
}

TEST_F(GalleryPagesTest, ATapOnAFrameOpensThePickerButASwipeOverItDoesNot) {
    Hang({0, 0, 0});
    GalleryPanel& g = Open();
    const engine::Rect r = engine::Screen::ScreenRect(g.wall_one.frame_list[0]->node());
    const engine::Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
    // 60 pixels is too little to turn a page but too much for a tap, so the gesture does neither.
    Swipe(centre, {centre.x + 60, centre.y});
    EXPECT_FALSE(Shown("GalleryPanel/select_slider")) << "a press that slid is no tap";
    Touch("GalleryPanel/wall_one/frame_1");
    EXPECT_TRUE(Shown("GalleryPanel/select_slider"));
    EXPECT_TRUE(Shown("GalleryPanel/wall_one/frame_1/choosing"));
    Press(kFloor);  // in the picker's band: stays
    Release(kFloor);
    EXPECT_TRUE(Shown("GalleryPanel/select_slider"));
}

TEST_F(GalleryPagesTest, TheLevelUpButtonWorksOnlyOnThePageAfterTheLevel) {
    Hang({}, 3);
    GalleryPanel& g = Open();
    const struct {
        int page;
        bool overlay, enabled;
    } cases[] = {{3, false, false}, {4, true, true}, {5, true, false}, {10, true, false}};
    for (const auto& c : cases) {
        GoTo(c.page);
        // Which wall carries the page depends on how many turns were made. GoTo has let the slide
        // finish, so just one wall is active and the choice is clear.
        GalleryWall& wall = Shown("GalleryPanel/wall_one") ? g.wall_one : g.wall_two;
        EXPECT_EQ(wall.unlock->activeInHierarchy(), c.overlay) << "page " << c.page;
        // On a page already reached there is no overlay, so its button and award have nothing to
        // be checked.
        if (!c.overlay) continue;
        EXPECT_EQ(wall.level_up->interactable(), c.enabled) << "page " << c.page;
        EXPECT_EQ(wall.level_up_image->grey, !c.enabled) << "page " << c.page;
        // The first page needs no upgrade, so the list starts with page 2: page 4 takes entry 2
        // and page 10 entry 8.
        EXPECT_EQ(wall.unlock_award->sprite, g.looks.upgrade_list[static_cast<size_t>(c.page - 2)].sprite);
    }
}

}  // namespace
}  // namespace gallery_test
