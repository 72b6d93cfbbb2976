#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "HomeFixture.h"
#include "engine/input/Input.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "game/core/GameData.h"
#include "game/gallery/GalleryFrame.h"
#include "game/gallery/GalleryPanel.h"
#include "game/home/OptionPanel.h"
#include "game/maker/ProduceScroller.h"
#include "game/ui/ConfirmDialog.h"

namespace home_test {
namespace {

class BackKeyTest : public HomeTest {
public:
    // For the cases' openings.
    using HomeTest::home;
    using HomeTest::Ui;

protected:
    void TearDown() override {
        engine::FrameLoop::Reset();
        HomeTest::TearDown();
    }
    static void Back() {
        engine::Input::PressBack();
        engine::AdvanceFrames(1);
        engine::AdvanceSeconds(0.6);  // closing tweens end
    }
    std::string Question() const { return Shown("ConfirmDialog") ? Text("ConfirmDialog/box/title") : ""; }
};

// The home screen and what is open on it, against what the back key does: it closes the
// top-most dialog as its close control would, and only with nothing open (or the invitation,
// which has no way to close) asks to leave the game. It never leaves at once.
TEST_F(BackKeyTest, OnTheHomeScreenTheBackKeyClosesTheTopDialogOrAsksToLeave) {
    struct Case {
        const char* open;
        bool tutorialDone;
        std::function<void(BackKeyTest&)> opening;
        const char* dialog;    // shown before the back key, hidden after it ("" for none)
        const char* question;  // the question shown after the back key
    };
    const Case cases[] = {
        {"nothing", true, [](BackKeyTest&) {}, "", "退出游戏？"},
        {"the leave question", true, [](BackKeyTest&) { Back(); }, "ConfirmDialog", ""},
        {"the tutorial invitation", false, [](BackKeyTest&) {}, "", "退出游戏？"},
        {"the help pages", true, [](BackKeyTest& t) { t.home().OnInsButtonClick(); }, "InsPanel", ""},
        {"the sign-in", true, [](BackKeyTest& t) { t.home().OpenLoginAward(); }, "LoginAward", ""},
        {"the reward pop-up", true, [](BackKeyTest& t) { t.home().OnGetCoin(10); }, "RewardPanel", ""},
        {"the reset question", true,
         [](BackKeyTest& t) {
             t.home().RefreshBottom(3);
             t.Ui("OptionPanel").GetComponent<OptionPanel>()->OnResetClick();
         },
         "ConfirmDialog", ""},
        {"the frame picker", true,
         [](BackKeyTest& t) {
             t.home().RefreshBottom(1);
             engine::AdvanceFrames(2);
             GalleryPanel* g = GalleryPanel::GetInstance();
             g->ShowSelectSlider(*g->wall_one.frame_list[0]);
         },
         "GalleryPanel/select_slider", ""},
        {"the free-coin offer", true,
         [](BackKeyTest& t) {
             t.home().RefreshBottom(1);
             engine::AdvanceFrames(2);
             GalleryPanel::GetInstance()->ShowCoinPanel();
             engine::AdvanceSeconds(0.5);
         },
         "coin_panel", ""},
        {"the photo panel", true,
         [](BackKeyTest& t) {
             t.home().RefreshBottom(2);
             engine::AdvanceFrames(2);
             t.Ui("ProducePanel").GetComponent<ProduceScroller>()->OpenWebCam();
         },
         "ProducePanel/camPanel", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("open: ") + c.open);
        engine::Prefs::DeleteAll();
        GameData::ResetForTesting();
        MainSceneManager::isOpenLoginAward = false;
        if (c.tutorialDone) TutorialDone();
        Open();
        c.opening(*this);
        engine::AdvanceSeconds(0.6);
        const std::string dialog = c.dialog;
        if (!dialog.empty()) {
            ASSERT_TRUE(Shown(dialog));
        }
        Back();
        if (!dialog.empty()) {
            EXPECT_FALSE(Shown(dialog)) << "closed";
        }
        EXPECT_EQ(Question(), c.question);
        if (!c.tutorialDone) {
            EXPECT_TRUE(Shown("TeachPanel")) << "the question is asked over the invitation";
        }
        EXPECT_FALSE(engine::FrameLoop::quitRequested()) << "the back key never leaves at once";
        EXPECT_EQ(engine::SceneManager::Get().currentScene(), 1);
    }
}

TEST_F(BackKeyTest, OnlyConfirmingTheLeaveQuestionEndsTheGame) {
    MainSceneManager::isOpenLoginAward = false;
    TutorialDone();
    Open();
    Back();
    ASSERT_EQ(Question(), "退出游戏？");
    EXPECT_EQ(Text("ConfirmDialog/box/btn_confirm/Text"), "确定");
    Tap("ConfirmDialog/box/btn_cancel");
    EXPECT_FALSE(Shown("ConfirmDialog"));
    EXPECT_FALSE(engine::FrameLoop::quitRequested());
    Back();
    Tap("ConfirmDialog/box/btn_confirm");
    EXPECT_TRUE(engine::FrameLoop::quitRequested());
}

}  // namespace
}  // namespace home_test
