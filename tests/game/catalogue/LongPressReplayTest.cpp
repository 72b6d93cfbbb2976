/*
 * Replays presses of different lengths on catalogue thumbnails and checks which of three things
 * follows: the time-lapse pop-up, the usual tap, or a scroll. Each test prepares the picture's
 * saved state first, then opens the home screen, scrolls to the cell with Show and holds the
 * finger on its thumbnail. The outcome is read from the active pop-up node, the current scene and
 * the list's offset. Time passes only through the frame loop, so the durations are simulated
 * seconds.
 */
#include <string>

#include "CatalogueFixture.h"
#include "engine/input/Input.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Screen.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollArea.h"
#include "game/catalogue/ThumbnailCache.h"
#include "game/core/GameData.h"
#include "game/home/MainSceneManager.h"
#include "game/picture/TimeLapsePlayer.h"
#include "game/picture/TimeLapsePopup.h"

namespace catalogue_test {
namespace {

using engine::Vec2;

// A long press on a catalogue picture: the time-lapse pop-up for a finished one, nothing for
// the rest, while taps and drags keep their meaning.
class LongPressReplayTest : public CatalogueFixture {
protected:
    static Vec2 Centre(const engine::Node& node) {
        const engine::Rect r = engine::Screen::ScreenRect(node);
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    void Hold(const engine::Node& node, double seconds) {
        const Vec2 at = Centre(node);
        engine::Input::SetFinger(0, true, at);
        engine::AdvanceSeconds(seconds);
        engine::Input::SetFinger(0, false, at);
        engine::AdvanceFrames(1);
    }
    // Null means that no pop-up is active. A closed one counts as absent even if its node still
    // exists, because the search covers active nodes only.
    static TimeLapsePopup* Popup() {
        engine::Node* n = engine::SceneManager::Get().FindActiveBySuffix(TimeLapsePopup::kNodeName);
        return n ? n->GetComponent<TimeLapsePopup>() : nullptr;
    }
    // Passes over kFullColourPicture as well as pictures with a non-zero ilock, so the tests get
    // an ordinary picture that needs no unlocking.
    static const Config_Texture& Open() {
        return FirstPicture(
            [](const Config_Texture& p) { return p.ilock == 0 && p.id != ThumbnailCache::kFullColourPicture; });
    }
};

TEST_F(LongPressReplayTest, AFinishedPicturePlaysItsTimeLapseUntilClosed) {
    const Config_Texture& picture = Open();
    FinishWhole(picture);
    OpenHome();
    Hold(*Show(picture).node().Find("thumbnail"), 0.6);
    TimeLapsePopup* popup = Popup();
    ASSERT_NE(popup, nullptr) << "a long press opens the pop-up";
    EXPECT_EQ(engine::SceneManager::Get().currentScene(), kHomeScene) << "and does not open the board";
    const TimeLapsePlayer& player = *popup->player();
    ASSERT_NE(player.lapse(), nullptr);
    EXPECT_TRUE(player.lapse()->complete());
    EXPECT_TRUE(player.playing());
    // Sampled while the painting is under way, so that the count a second later can be shown to
    // have grown yet still be short of the whole.
    const int early = player.shownCells();
    engine::AdvanceSeconds(1);
    EXPECT_GT(player.shownCells(), early) << "the painting goes on";
    EXPECT_LT(player.shownCells(), player.lapse()->cellCount());
    // A full default length on top of the second already played, so the end is reached with time
    // to spare.
    engine::AdvanceSeconds(TimeLapsePlayer::kDefaultSeconds);
    EXPECT_EQ(player.shownCells(), player.lapse()->cellCount());

    TapOn(Node("TimeLapsePopup/card"));
    EXPECT_NE(Popup(), nullptr) << "a tap on the card keeps it";
    TapOn(Node("btn_close_timelapse"));
    EXPECT_EQ(Popup(), nullptr);

    // Again, then a tap beside the card closes it; the same pop-up serves every picture.
    Hold(*Show(picture).node().Find("thumbnail"), 0.6);
    // The pointer from the first opening is compared, so a pop-up built anew would fail here.
    ASSERT_EQ(Popup(), popup);
    EXPECT_TRUE(popup->player()->playing()) << "each opening plays from the start";
    // The first run ended with every cell shown. A count below a quarter, say under 100 of 400,
    // proves that the player went back to the start and did not keep its old position.
    EXPECT_LT(popup->player()->shownCells(), popup->player()->lapse()->cellCount() / 4);
    TapAt({540, 80});
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(engine::SceneManager::Get().currentScene(), kHomeScene);

    TapOn(*Show(picture).node().Find("thumbnail"));
    EXPECT_EQ(engine::SceneManager::Get().currentScene(), kBoardScene) << "a tap still opens the board";
    EXPECT_EQ(GameData::texture_id, picture.id);
}

TEST_F(LongPressReplayTest, APictureNotFinishedKeepsStillAndATapStillWorks) {
    const Config_Texture& begun = Open();
    const Config_Texture& locked = FirstPicture([](const Config_Texture& p) { return p.ilock == 2; });
    engine::Prefs::SetString(begun.name, "");
    OpenHome();

    Hold(*Show(begun).node().Find("thumbnail"), 0.6);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(engine::SceneManager::Get().currentScene(), kHomeScene) << "a long press is no tap";
    Hold(*Show(locked).node().Find("thumbnail"), 0.6);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_FALSE(Ui("UnlockPanel").activeSelf());

    // The same cell that ignored 0.6 seconds answers to 0.2, so the closed panel above is due to
    // the length of the press and not to a touch that missed.
    Hold(*Show(locked).node().Find("thumbnail"), 0.2);
    EXPECT_TRUE(Ui("UnlockPanel").activeSelf()) << "a short press unlocks as a tap does";
}

TEST_F(LongPressReplayTest, APressThatMovesOnScrollsAndPlaysNothing) {
    const Config_Texture& picture = Open();
    FinishWhole(picture);
    OpenHome();
    const Vec2 at = Centre(*Show(picture).node().Find("thumbnail"));
    // Read after Show, which sets the list's offset itself; taken earlier, that jump would count
    // as part of the drag.
    const Vec2 listBefore = List().offset();
    engine::Input::SetFinger(0, true, at);
    engine::AdvanceSeconds(0.2);
    for (int i = 1; i <= 10; ++i) {
        // Moves 15 units a frame, ending at 150, which is also where the finger is lifted. The
        // first 0.2 seconds are too short for a long press, so the movement begins before one
        // could fire.
        engine::Input::SetFinger(0, true, at + Vec2{0, 15.f * static_cast<float>(i)});
        engine::AdvanceFrames(1);
    }
    engine::AdvanceSeconds(0.6);  // then held still, far past the long press
    engine::Input::SetFinger(0, false, at + Vec2{0, 150});
    engine::AdvanceFrames(1);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(engine::SceneManager::Get().currentScene(), kHomeScene);
    // Asks for more than 100 of the 150 units dragged, so the list need not follow the finger
    // exactly.
    EXPECT_GT(List().offset().y, listBefore.y + 100) << "the catalogue scrolled";
}

}  // namespace
}  // namespace catalogue_test
