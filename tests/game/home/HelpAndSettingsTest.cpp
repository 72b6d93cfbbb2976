/*
 * Drives the home screen's help pages and settings panel with simulated input, then checks what
 * shows, what is stored and which files survive a reset. HelpTest feeds finger positions through
 * Input frame by frame and reads the page from node positions; SettingsTest taps buttons and
 * compares nodes, GameData and Prefs. Both mark the tutorial done before opening the screen,
 * because its invitation would otherwise come up first. Movement runs on simulated time, so a test
 * must advance frames or seconds between an action and the check of its settled result.
 */
#include <gtest/gtest.h>

#include "HomeFixture.h"
#include "engine/audio/Audio.h"
#include "engine/image/Bitmap.h"
#include "engine/input/Input.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/core/GameData.h"
#include "game/home/InsPanel.h"
#include "game/home/ProgressReset.h"
#include "game/maker/CreationList.h"
#include "support/AllOrNothing.h"
#include "support/FailingWrites.h"

namespace home_test {
namespace {

using engine::AdvanceFrames;
using engine::AdvanceSeconds;

// The page nodes sit 540 apart: the shown page rests at x = 0, the one before it at -540, and one
// already turned back from at 540.
class HelpTest : public HomeTest {
protected:
    void OpenHelp() {
        TutorialDone();
        Open();
        Tap("top/ins/btn_ins");
        AdvanceFrames(1);
    }
    // Press at x, drag horizontally by dx and hold there for a frame, then let go.
    static void Swipe(float x, float dx) {
        // Press, drag and release get a frame of their own, so the drag is seen as movement
        // between frames and not as one jump. Only x changes, which leaves the swipe purely
        // horizontal.
        engine::Input::SetFinger(0, true, {x, 900});
        AdvanceFrames(1);
        engine::Input::SetFinger(0, true, {x + dx, 900});
        AdvanceFrames(1);
        engine::Input::SetFinger(0, false, {x + dx, 900});
        AdvanceFrames(1);
    }
    float PageX(int page) const { return Ui("InsPanel/Image/ins_" + std::to_string(page)).localPosition().x; }
    // The page in the box's window, once settled; 0 while none is.
    int ShownPage() const {
        // The comparison with 0 is exact on purpose: a page still sliding is not counted, so a
        // check made too early yields 0, which is no page number.
        for (int page = 1; page <= 3; ++page)
            if (PageX(page) == 0) return page;
        return 0;
    }
};

TEST_F(HelpTest, ASwipeOfMoreThanOneHundredPixelsTurnsOnePage) {
    struct Case {
        int from;
        float dx;
        int page;
    };
    // The limit is exclusive and the same both ways: 100 pixels leave the page where it is, 101
    // turn it. A negative dx (finger to the left) goes forward, a positive one back.
    for (const Case& c : {Case{1, -100, 1}, Case{1, -101, 2}, Case{2, 100, 2}, Case{2, 101, 1}}) {
        SCOPED_TRACE(testing::Message() << "page " << c.from << ", " << c.dx);
        // Opening loads the scene anew, so a case starts on page 1 whatever page the last one
        // ended on.
        OpenHelp();
        // Walks forward to the starting page with swipes well over the limit, one slide at a time;
        // for from = 2 that is a single swipe.
        for (int page = 1; page < c.from; ++page) {
            Swipe(700, -200);
            // Longer than one slide takes; a swipe made while a page still moves would be ignored.
            AdvanceSeconds(0.6);
        }
        ASSERT_EQ(ShownPage(), c.from);
        Swipe(700, c.dx);
        AdvanceSeconds(0.6);
        EXPECT_EQ(ShownPage(), c.page);
    }
}

TEST_F(HelpTest, PagesSlideIntoPlaceAndTheEndsGoNoFurther) {
    OpenHelp();
    // There is no page before the first, so even a swipe of 200 leaves page 1 in the window.
    Swipe(800, 200);  // right on page 1
    AdvanceSeconds(0.6);
    EXPECT_EQ(ShownPage(), 1);
    for (int page : {2, 3}) {
        Swipe(800, -200);
        AdvanceSeconds(0.6);
        EXPECT_EQ(ShownPage(), page);
        EXPECT_FLOAT_EQ(PageX(page), 0);
        EXPECT_FLOAT_EQ(PageX(page - 1), -540);
    }
    Swipe(800, -200);  // left on page 3
    AdvanceSeconds(0.6);
    EXPECT_EQ(ShownPage(), 3);
    Swipe(300, 200);
    AdvanceSeconds(0.6);
    EXPECT_EQ(ShownPage(), 2);
    // Turning back parks page 3 on the right, at 540, ready to slide in again.
    EXPECT_FLOAT_EQ(PageX(3), 540);
    EXPECT_FLOAT_EQ(PageX(2), 0);
}

TEST_F(HelpTest, ASwipeDuringAPageMovementWaitsForItToEnd) {
    OpenHelp();
    Swipe(800, -200);
    // Swipe's own last frame has already begun the slide, so page 1 is strictly between its two
    // resting places here, and the next swipe surely falls within the movement.
    EXPECT_LT(PageX(1), 0);
    EXPECT_GT(PageX(1), -540) << "page 1 still slides away";
    Swipe(800, -200);
    AdvanceSeconds(0.6);
    EXPECT_EQ(ShownPage(), 2) << "the swipe during the movement turned no page";
    Swipe(800, -200);  // once it has arrived, swipes are taken again
    AdvanceSeconds(0.6);
    EXPECT_EQ(ShownPage(), 3);
}

// The page is kept by the panel within one loaded scene, so the test closes and taps the button
// again; calling OpenHelp a second time would reload the scene.
TEST_F(HelpTest, ClosingOnPageTwoAndOpeningAgainShowsPageTwo) {
    OpenHelp();
    Swipe(800, -200);
    AdvanceSeconds(0.6);
    Tap("InsPanel/btn_close_ins");
    EXPECT_FALSE(Shown("InsPanel"));
    Tap("top/ins/btn_ins");
    AdvanceFrames(1);
    EXPECT_EQ(ShownPage(), 2);
}

class SettingsTest : public HomeTest {
protected:
    void OpenSettings() {
        TutorialDone();
        Open();
        Tap("bottom/btn_sz");
        // Gives the panel's opening time to finish before positions are read.
        AdvanceSeconds(0.3);
    }
    // The knob rests at x = 16 for on and at -16 for off.
    float Knob(const std::string& row) const { return Ui("OptionPanel/" + row + "/Button/knob").localPosition().x; }
    std::shared_ptr<engine::Sprite> Look(const std::string& row) const {
        return Ui("OptionPanel/" + row + "/Button").GetComponent<engine::Image>()->sprite;
    }
};

TEST_F(SettingsTest, EachToggleFlipsItsStoredSwitchAndItsLook) {
    OpenSettings();
    // One row's sprite, taken while it is on, serves as the reference for the three rows;
    // comparing the pointers works because they share the same sprite object.
    const auto on = Look("BGM");
    struct Row {
        const char* row;
        const char* button;
        const char* key;
        bool* field;
    };
    for (const Row& r :
         {Row{"Vibrate", "btn_vibrate", "isVibrate", &GameData::isVibrate},
          Row{"BGM", "btn_bgm", "isBgm", &GameData::isBgm}, Row{"Audio", "btn_audio", "isAudio", &GameData::isAudio}}) {
        SCOPED_TRACE(r.row);
        EXPECT_FLOAT_EQ(Knob(r.row), 16) << "a fresh player has every switch on";
        EXPECT_EQ(Look(r.row), on);
        Tap(std::string("OptionPanel/") + r.row + "/" + r.button);
        EXPECT_FALSE(*r.field);
        // The default of -1 tells a stored 0 from a key that was never written.
        EXPECT_EQ(engine::Prefs::GetInt(r.key, -1), 0);
        EXPECT_FLOAT_EQ(Knob(r.row), -16);
        EXPECT_NE(Look(r.row), on);
        Tap(std::string("OptionPanel/") + r.row + "/" + r.button);
        EXPECT_TRUE(*r.field);
        EXPECT_FLOAT_EQ(Knob(r.row), 16);
    }
}

TEST_F(SettingsTest, TheMusicStopsAndStartsAtOnce) {
    OpenSettings();
    // Drops what opening the screen played, so the record holds nothing but the effect of the
    // toggles.
    engine::Audio::ClearRecord();
    Tap("OptionPanel/BGM/btn_bgm");
    EXPECT_EQ(engine::Audio::record(), std::vector<std::string>{"stop audio/bgm"});
    Tap("OptionPanel/BGM/btn_bgm");
    EXPECT_EQ(engine::Audio::record(), (std::vector<std::string>{"stop audio/bgm", "play audio/bgm"}));
}

TEST_F(SettingsTest, AfterARestartTheTogglesShowTheStoredSwitches) {
    OpenSettings();
    Tap("OptionPanel/Vibrate/btn_vibrate");
    Tap("OptionPanel/Audio/btn_audio");
    // The values in memory are thrown away and read back from the store, so the knobs can only
    // show what the taps saved. BGM stays untouched as the counterexample.
    StartAsANewProcess();
    OpenSettings();
    EXPECT_FLOAT_EQ(Knob("Vibrate"), -16);
    EXPECT_FLOAT_EQ(Knob("BGM"), 16);
    EXPECT_FLOAT_EQ(Knob("Audio"), -16);
}

TEST_F(SettingsTest, TheResetAsksFirstThenKeepsNothingAndStartsOver) {
    OpenSettings();
    // SetCoin adds to the balance: a fresh player's 100 plus 5000 gives the 5100 expected after
    // the cancel.
    GameData::SetCoin(5000);
    GameData::ChangeGalleryShow(0, 1);
    const auto creation = data_.path() / "Photo_2026-12-23-10-00-00-000.png";
    engine::Bitmap(2, 2).SavePng(creation);
    int loaded = -1;
    engine::SceneManager::Get().RegisterScene(0, [&](int index) {
        loaded = index;
        return true;
    });

    Tap("OptionPanel/btn_reset");
    EXPECT_TRUE(Shown("ConfirmDialog"));
    EXPECT_EQ(Text("ConfirmDialog/box/title"), "重置全部进度？");
    EXPECT_EQ(Text("ConfirmDialog/box/btn_confirm/Text"), "重置");
    Tap("ConfirmDialog/box/btn_cancel");
    EXPECT_FALSE(Shown("ConfirmDialog"));
    EXPECT_EQ(GameData::coin, 5100) << "cancelled: nothing changed";

    Tap("OptionPanel/btn_reset");
    Tap("ConfirmDialog/box/btn_confirm");
    // The scene change is looked for a frame after the tap, not within the click itself.
    AdvanceFrames(1);
    EXPECT_EQ(loaded, 0) << "the game starts over from its start-up screen";
    EXPECT_EQ(GameData::coin, 100);
    EXPECT_EQ(GameData::gallery_show[0], 0);
    // OpenSettings stored this key through TutorialDone, so its absence shows that the store was
    // emptied.
    EXPECT_FALSE(engine::Prefs::HasKey("teach"));
    EXPECT_FALSE(std::filesystem::exists(creation));
    EXPECT_TRUE(std::filesystem::exists(data_.prefsFile())) << "the store itself stays, empty";
}

}  // namespace
}  // namespace home_test

namespace home_test {
namespace {

// The reset deletes what the game wrote with the player's pictures, and nothing a person put
// beside them, even a picture a hand-edited list names outside the data folder.
TEST_F(SettingsTest, TheResetDeletesOnlyTheFilesTheGameWrote) {
    const std::filesystem::path data = data_.path();
    // Named after the data folder but placed next to it, to stand for a picture that only the list
    // points to.
    const auto outside = data.parent_path() / (data.filename().string() + "-beside.png");
    const std::vector<std::filesystem::path> ours{data / "Photo_2026-12-23-10-00-00-000.png",
                                                  data / "Photo_2026-12-23-10-00-00-000 2.png",  // saved, never listed
                                                  data / "share.jpg", data / "share.gif"};
    const std::vector<std::filesystem::path> theirs{data / "holiday.png", data / "Photo_of_me.png", data / "notes.gif",
                                                    data / "Photo_2026-12-23-10-00-00-000.jpg", outside};
    // Both groups get the same picture data whatever their extension, so the contents cannot tell
    // them apart; what is left is the name and the place.
    for (const auto& file : ours) engine::Bitmap(2, 2).SavePng(file);
    for (const auto& file : theirs) engine::Bitmap(2, 2).SavePng(file);
    // Must come before the list is written, since the first load of a store without its version
    // marker erases it.
    TutorialDone();
    // Three entries, each ended by a semicolon: a real creation, the file outside, and holiday.png
    // spelled by way of the parent folder. The last one does lie in the data folder, yet being
    // listed must not be enough to delete it.
    engine::Prefs::SetString(CreationList::kKey, ours[0].string() + ";" + outside.string() + ";" + data.string() +
                                                     "/../" + data.filename().string() + "/holiday.png;");
    StartAsANewProcess();

    ProgressReset::EraseEverything();
    for (const auto& file : ours) EXPECT_FALSE(std::filesystem::exists(file)) << file;
    for (const auto& file : theirs) EXPECT_TRUE(std::filesystem::exists(file)) << file << " is not the game's";
    // The file lies outside the folder held by data_, so the test removes it itself.
    std::filesystem::remove(outside);
}

// The store forgets first; the files go only once that is committed. When the store cannot
// forget, every file stays with the progress that names it.
TEST_F(SettingsTest, TheResetIsStoredWholeOrNotAtAllAndKeepsTheFilesWhenNotStored) {
    const auto creation = data_.path() / "Photo_2026-12-23-10-00-00-000.png";
    engine::Bitmap(2, 2).SavePng(creation);
    TutorialDone();
    engine::Prefs::SetString(CreationList::kKey, creation.string() + ";");
    // The painted cells of a creation are stored under its full path, which is why losing the file
    // or the key alone would leave half a creation.
    engine::Prefs::SetString(creation.string(), "0,0:");
    GameData::SetCoin(5000);
    GameData::ChangeGalleryShow(0, 1);
    {
        // The extra block ends the life of full before the checks, so the run further down starts
        // without it.
        test::FailingWrites full(3);
        ProgressReset::EraseEverything();
    }
    EXPECT_TRUE(std::filesystem::exists(creation)) << "its progress is still stored";
    EXPECT_EQ(engine::Prefs::GetString(creation.string(), "absent"), "0,0:");
    EXPECT_EQ(GameData::coin, 5100);

    // The failed reset above left progress and file in place, so this run still has something to
    // erase. The first function restarts from the store, the second performs the step under test.
    test::ExpectAllOrNothing(
        "reset", [] { StartAsANewProcess(); }, [] { ProgressReset::EraseEverything(); });
}

}  // namespace
}  // namespace home_test
