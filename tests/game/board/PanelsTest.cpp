/*
 * Drives the dialogs that lie over the board through the handlers their buttons use, then checks
 * texts, visibility, tool and coin counts and the event log. Dialogs open and close over a number
 * of frames, so a test advances time before it looks at the settled state. The same fixture covers
 * the finish panel with its gallery and share buttons, input held back from a covered board, the
 * back key and the developer auto-complete. Some settings live in statics or the environment and
 * outlast a board, so their order relative to opening it matters.
 */
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "ControlsFixture.h"
#include "engine/image/Bitmap.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LoopAnimation.h"
#include "game/board/FinishPanel.h"
#include "game/core/GameData.h"
#include "game/core/SceneId.h"
#include "game/services/SDKManager.h"
#include "support/AllOrNothing.h"

using engine::AdvanceFrames;
using engine::AdvanceSeconds;

namespace controls_test {
namespace {

const engine::Color kRed = engine::Color::FromBytes(255, 0, 0);
const engine::Color kBlue = engine::Color::FromBytes(0, 0, 255);

class PanelsTest : public ControlsTest {
protected:
    UI2DManager& OpenTwoColours() { return Open(2, 1, {kRed, kBlue}); }
    std::vector<std::string> Events() const {
        std::ifstream file(data_.path() / "events.log");
        std::vector<std::string> events;
        // Keeps what follows the last space of each line. A line without a space is kept whole,
        // since npos + 1 is 0, and a missing log gives an empty list.
        for (std::string line; std::getline(file, line);) events.push_back(line.substr(line.rfind(' ') + 1));
        return events;
    }
    bool PanelOpen() const { return Shown("BuyItemPanel"); }
};

TEST_F(PanelsTest, TooFewCoinsRefuseWithoutBuyingUntilThePanelIsReopened) {
    // One coin short of the price, the closest balance that must be refused.
    GameData::coin = 19999;
    UI2DManager& ui = OpenTwoColours();
    ui.OnAddGunButtonClick();
    EXPECT_EQ(Text("BuyItemPanel/bg/Text"), "是否花费20000金币获取1个填充工具？");
    EXPECT_TRUE(Shown("BuyItemPanel/bg/btn_buy"));
    EXPECT_FALSE(Shown("BuyItemPanel/bg/btn_ad"));
    ui.OnBuyItembyCoin();
    EXPECT_EQ(Text("BuyItemPanel/bg/Text"), "您的金币不够了");
    // With the button gone the refused purchase cannot be tried again on this opening.
    EXPECT_FALSE(Shown("BuyItemPanel/bg/btn_buy"));
    EXPECT_TRUE(PanelOpen());
    EXPECT_EQ(GameData::coin, 19999);
    EXPECT_EQ(GameData::gun_count, 5);
    EXPECT_TRUE(Events().empty());

    ui.OnCloseItem();
    AdvanceSeconds(0.5);
    EXPECT_FALSE(PanelOpen());
    // Reopening has to restore both the question and the button that the refusal replaced.
    ui.OnAddGunButtonClick();
    EXPECT_EQ(Text("BuyItemPanel/bg/Text"), "是否花费20000金币获取1个填充工具？");
    EXPECT_TRUE(Shown("BuyItemPanel/bg/btn_buy"));
}

TEST_F(PanelsTest, TwentyThousandCoinsBuyTwentyAutoToolsAndClose) {
    // Exactly the price, so the purchase must leave 0 coins; the 20 tools bought bring the count
    // from 20 to 40.
    GameData::coin = 20000;
    UI2DManager& ui = OpenTwoColours();
    ui.OnAddAutoButtonClick();
    EXPECT_TRUE(Shown("BuyItemPanel/bg/auto"));
    EXPECT_FALSE(Shown("BuyItemPanel/bg/gun"));
    EXPECT_EQ(Text("BuyItemPanel/bg/Text"), "是否花费20000金币获取20个自动选色工具？");
    ui.OnBuyItembyCoin();
    EXPECT_EQ(GameData::auto_count, 40);
    EXPECT_EQ(Text("down/btn_auto/Text"), "40");
    EXPECT_EQ(GameData::coin, 0);
    EXPECT_EQ(Text("BuyItemPanel/coin/coin_text"), "0");
    EXPECT_EQ(Events(), std::vector<std::string>{"get_auto"});
    AdvanceSeconds(0.5);
    EXPECT_FALSE(PanelOpen());
}

// Tapping "+" again while the panel is still closing must leave it open.
TEST_F(PanelsTest, ReopeningDuringTheCloseKeepsThePanelOpen) {
    UI2DManager& ui = OpenTwoColours();
    ui.OnAddGunButtonClick();
    AdvanceSeconds(0.5);
    ui.OnCloseItem();
    // Part of the way into the closing. The half second after reopening is long enough for the
    // first close to end, so a hide left over from it would show up below.
    AdvanceSeconds(0.2);
    ui.OnAddGunButtonClick();
    AdvanceSeconds(0.5);
    EXPECT_TRUE(PanelOpen());
    // The panel must also be back at full size, not stopped where the closing had shrunk it.
    EXPECT_EQ(Ui("BuyItemPanel/bg").localScale(), (engine::Vec2{1, 1}));
}

// A balance and the text the panel must show for it.
struct BalanceCase {
    std::int64_t coin;
    const char* text;
};

TEST_F(PanelsTest, TheBalanceTurnsToTenThousandsAboveOneHundredThousand) {
    UI2DManager& ui = OpenTwoColours();
    // 100000 is not above the limit and stays plain. Above it the balance is divided by 10000 and
    // cut to one decimal, with a zero decimal dropped: 100999 gives 10.0999 and shows 10, 150000
    // shows 15, and 123456 gives 12.3456 and shows 12.3.
    for (const BalanceCase c : {BalanceCase{100000, "100000"}, BalanceCase{100999, "10万"}, BalanceCase{150000, "15万"},
                                BalanceCase{123456, "12.3万"}}) {
        GameData::coin = c.coin;
        // The panel is not closed between cases, so a click while it is open must also refresh the
        // balance.
        ui.OnAddGunButtonClick();
        EXPECT_EQ(Text("BuyItemPanel/coin/coin_text"), c.text) << c.coin;
    }
}

TEST_F(PanelsTest, WithAdsOnOnlyTheVideoButtonShowsAndAWatchedVideoPays) {
    GameData::is_has_a = true;
    UI2DManager& ui = OpenTwoColours();
    ui.OnAddGunButtonClick();
    EXPECT_EQ(Text("BuyItemPanel/bg/Text"), "是否观看一段视频获取1个填充工具？");
    EXPECT_FALSE(Shown("BuyItemPanel/bg/btn_buy"));
    EXPECT_TRUE(Shown("BuyItemPanel/bg/btn_ad"));
    ui.OnBuyItembyAD();  // the desktop video is watched to its end at once
    EXPECT_EQ(GameData::gun_count, 6);
    // The video is the whole price; the coins stay as they were.
    EXPECT_EQ(GameData::coin, 100);
    EXPECT_EQ(Text("down/btn_gun/Text"), "6");
    EXPECT_EQ(Events(), std::vector<std::string>{"get_gun"});
    AdvanceSeconds(0.5);
    EXPECT_FALSE(PanelOpen());
}

// The activity sends the video's result in a later frame.
class ActivityVideoTest : public PanelsTest {
protected:
    void SetUp() override {
        PanelsTest::SetUp();
        engine::FrameLoop::Reset();
        // The mode is chosen before the persistent services are created again, after the base
        // class has done its own set-up.
        SDKManager::SetMode(ServiceMode::Activity);
        SDKManager::CreatePersistent();
        GameData::is_has_a = true;
    }
    void TearDown() override {
        // The environment variable and the service mode belong to the whole process, so they are
        // put back or later tests would run with them.
        unsetenv("QOPLAY_ACTIVITY_VIDEO");
        SDKManager::SetMode(ServiceMode::Desktop);
        PanelsTest::TearDown();
    }
};

TEST_F(ActivityVideoTest, AFailedVideoToastsAndLeavesThePanelOpen) {
    // The variable picks the outcome the simulated video reports.
    setenv("QOPLAY_ACTIVITY_VIDEO", "failed", 1);
    UI2DManager& ui = OpenTwoColours();
    ui.OnAddAutoButtonClick();
    ui.OnBuyItembyAD();
    // Nothing may be expected straight after the click; the result needs frames to arrive.
    AdvanceFrames(2);
    EXPECT_EQ(device_->toasts, std::vector<std::string>{"获取失败!"});
    EXPECT_EQ(GameData::auto_count, 20);
    AdvanceSeconds(0.5);
    // The panel would have closed within this half second had the failure been treated as a
    // purchase.
    EXPECT_TRUE(PanelOpen());
}

TEST_F(ActivityVideoTest, AVideoThatEndsAfterTheBoardIsGoneStillPays) {
    setenv("QOPLAY_ACTIVITY_VIDEO", "success", 1);
    UI2DManager& ui = OpenTwoColours();
    ui.OnAddAutoButtonClick();
    ui.OnBuyItembyAD();
    engine::SceneManager::Get().Find("UI2DManager")->Destroy();
    // Destroy alone does not finish the removal; ending the frame does, and the assertion after it
    // confirms that the controls are gone while the result is still on its way.
    engine::SceneManager::Get().EndOfFrame();  // gone before the result arrives
    ASSERT_EQ(UI2DManager::GetInstance(), nullptr);
    AdvanceFrames(3);
    // The reward is booked without any controls on screen: 20 tools become 40 and the event is
    // logged.
    EXPECT_EQ(GameData::auto_count, 40);
    EXPECT_EQ(Events(), std::vector<std::string>{"get_auto"});
}

class FinishPanelTest : public PanelsTest {
protected:
    // Looked up anew on each call, so a test that opens several boards does not keep a button of
    // an earlier one.
    engine::Button& Gallery() const { return *Ui("finished_panel/btn_gallery").GetComponent<engine::Button>(); }
    bool GalleryAnimated() const {
        return Ui("finished_panel/btn_gallery").GetComponent<engine::LoopAnimation>()->playing();
    }
};

TEST_F(FinishPanelTest, APictureFinishedInPlayOffersTheGallery) {
    GameData::texture_id = 7;
    Open(1, 1, {kRed});
    EXPECT_FALSE(Shown("finished_panel"));
    PaintCell(0, 0);
    // Long enough for the zoom out, the recentring and the opening of the panel.
    AdvanceSeconds(1.6);
    EXPECT_TRUE(Shown("finished_panel"));
    EXPECT_TRUE(Gallery().interactable());
    EXPECT_EQ(Text("finished_panel/btn_gallery/Text"), "展示到画廊");
    EXPECT_TRUE(GalleryAnimated());
}

TEST_F(FinishPanelTest, APictureCompleteWhenOpenedShowsItIsAlreadyHung) {
    GameData::texture_id = 7;
    const auto file = (data_.path() / "picture.png").string();
    // The record is stored before the board opens. Its one key covers the only cell of a 1 by 1
    // picture, so the board starts complete.
    engine::Prefs::SetString(file, "0,0:");
    Open(1, 1, {kRed});
    EXPECT_TRUE(Shown("finished_panel"));
    EXPECT_FALSE(Gallery().interactable());
    EXPECT_EQ(Text("finished_panel/btn_gallery/Text"), "已展示");
    EXPECT_FALSE(GalleryAnimated());
}

TEST(GallerySlotTest, ThePictureGoesToTheFirstEmptyFrameElseReplacesTheLastOccupiedOne) {
    struct Case {
        // 0 is an empty frame, a positive number is the picture hanging there, and -1 is a frame
        // that is passed over.
        std::vector<int> slots;
        int slot;
    };
    // {12, 0, 0, -1, -1} has its first 0 at index 1. {12, 13, 14, -1, -1} has none, so the last
    // picture, at index 2, gives way. With nothing but -1 the answer falls back to 0.
    const Case cases[] = {
        {{0, 0, 0, -1, -1}, 0},    {{12, 0, 0, -1, -1}, 1}, {{12, 13, 14, -1, -1}, 2},
        {{12, 13, 14, 15, -1}, 3}, {{-1, -1}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(FinishPanel::ChooseGallerySlot(c.slots), c.slot);
}

TEST_F(FinishPanelTest, HangingFillsFramesInTurnAndActsOnce) {
    GameData::gallery_show.assign(GameData::kSlotCount, -1);
    // Three frames are open and empty, and the rest stay at -1.
    std::fill_n(GameData::gallery_show.begin(), 3, 0);
    for (const int id : {7, 8}) {
        engine::FrameLoop::Reset();
        SDKManager::CreatePersistent();
        GameData::texture_id = id;
        UI2DManager& ui = Open(1, 1, {kRed});
        PaintCell(0, 0);
        AdvanceSeconds(1.6);
        ui.OnSetGallery();
        EXPECT_FALSE(Gallery().interactable());
        EXPECT_EQ(Text("finished_panel/btn_gallery/Text"), "已展示");
    }
    // Picture 7 takes frame 0 and picture 8 takes frame 1. The third frame is still empty and the
    // fourth still passed over, so neither round wrote more than one frame.
    EXPECT_EQ(std::vector<int>(GameData::gallery_show.begin(), GameData::gallery_show.begin() + 4),
              (std::vector<int>{7, 8, 0, -1}));
}

TEST_F(FinishPanelTest, APlayersOwnPictureIsNeverHung) {
    GameData::gallery_show.assign(GameData::kSlotCount, -1);
    // An empty frame is waiting, so a refusal can only come from the picture itself.
    GameData::gallery_show[0] = 0;
    UI2DManager& ui = Open(1, 1, {kRed});
    ASSERT_EQ(GameData::texture_id, -1);
    PaintCell(0, 0);
    AdvanceSeconds(1.6);
    EXPECT_FALSE(Gallery().interactable());
    // Calling the handler directly goes past the disabled button, so the handler has to refuse on
    // its own.
    ui.OnSetGallery();
    EXPECT_EQ(GameData::gallery_show[0], 0);
}

// A value of the sharing switch and whether the share button should then be seen.
struct ShareCase {
    const char* share;  // the activity's sharing switch
    bool shown;
};

TEST_F(FinishPanelTest, WithoutSharingTheHomeButtonStandsAloneInTheMiddle) {
    for (const ShareCase& c : {ShareCase{"1", true}, ShareCase{"0", false}}) {
        SCOPED_TRACE(c.share);
        engine::FrameLoop::Reset();
        // The switch and the mode are set before the services are created and the board is opened,
        // in each round.
        setenv("QOPLAY_ACTIVITY_SHARE", c.share, 1);
        SDKManager::SetMode(ServiceMode::Activity);
        SDKManager::CreatePersistent();
        UI2DManager& ui = Open(1, 1, {kRed});
        ui.OnPassLevel(board().ti->GetTexture(), false);
        AdvanceSeconds(0.5);
        EXPECT_EQ(Shown("finished_panel/btn_share"), c.shown);
        const float home = Ui("finished_panel/btn_home").localPosition().x;
        if (c.shown) {
            EXPECT_NE(home, 0);
            // Equal distances on either side of 0 put the middle of the pair at the centre.
            EXPECT_EQ(home, -Ui("finished_panel/btn_share").localPosition().x) << "the pair is centred";
        } else {
            EXPECT_EQ(home, 0);
        }
    }
    unsetenv("QOPLAY_ACTIVITY_SHARE");
}

// Mid-way through the opening, the shade already covers the whole screen, only fainter,
// while the panel grows from the middle; the gallery button still pulses about its own size.
TEST_F(FinishPanelTest, TheShadeFadesInWhileOnlyThePanelGrows) {
    UI2DManager& ui = Open(1, 1, {kRed});
    engine::Node& shade = Ui("finished_shade");
    // Read before the panel opens, this is the full strength the fade has to end on.
    const float shadeAlpha = shade.GetComponent<engine::Image>()->color.a;
    ui.OnPassLevel(board().ti->GetTexture(), false);
    // Sampled early in the opening, where alpha and scale must lie strictly between their start
    // and end values.
    AdvanceSeconds(0.1);

    EXPECT_TRUE(shade.activeSelf());
    EXPECT_EQ(shade.localScale(), (engine::Vec2{1, 1}));
    EXPECT_EQ(shade.size(), (engine::Vec2{1080, 1920}));
    const float alpha = shade.GetComponent<engine::Image>()->color.a;
    EXPECT_GT(alpha, 0);
    EXPECT_LT(alpha, shadeAlpha);
    const float grown = Ui("finished_panel").localScale().x;
    EXPECT_GT(grown, 0);
    EXPECT_LT(grown, 1);

    AdvanceSeconds(0.4);
    EXPECT_FLOAT_EQ(shade.GetComponent<engine::Image>()->color.a, shadeAlpha);
    EXPECT_EQ(Ui("finished_panel").localScale(), (engine::Vec2{1, 1}));
    // The pulse keeps changing the button's scale, so only closeness to 1 can be asked. A button
    // scaled a second time by the opening would be further off.
    EXPECT_NEAR(Ui("finished_panel/btn_gallery").localScale().x, 1, 0.06);
}

// Compares red, green and blue but not alpha. The tolerance allows for the losses of JPEG, about
// 15 steps out of 255.
bool Near(engine::Color a, engine::Color b) {
    const float tolerance = 0.06f;
    return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance && std::abs(a.b - b.b) < tolerance;
}

TEST_F(PanelsTest, TheShareImageIsThePictureAsPaintedAboveTheBanner) {
    // Bottom row: red painted, red unpainted; top row: blue unpainted, background.
    UI2DManager& ui = Open(2, 2, {kRed, kRed, kBlue, engine::Color::Clear()});
    // Only one of the three paintable cells is painted, so the shared image has to show an
    // unfinished picture.
    PaintCell(0, 0);
    ui.OnShareClick();

    const auto share = engine::Bitmap::LoadFile(data_.path() / "share.jpg");
    ASSERT_NE(share, nullptr);
    ASSERT_EQ(share->width(), 512);
    ASSERT_EQ(share->height(), 768);
    // The grey of an unpainted cell is its colour's luminance: full red gives 0.299 and full blue
    // 0.114.
    const float redGrey = 0.299f;
    const float blueGrey = 0.114f;
    // The banner takes the lowest 256 rows and the picture the 512 above them. Two cells across
    // make each one 256 pixels wide, so the samples at 128 and 384 fall on cell centres, far from
    // blurred edges.
    EXPECT_TRUE(Near(share->GetPixel(128, 256 + 128), kRed));
    EXPECT_TRUE(Near(share->GetPixel(384, 256 + 128), {redGrey, redGrey, redGrey, 1}));
    EXPECT_TRUE(Near(share->GetPixel(128, 256 + 384), {blueGrey, blueGrey, blueGrey, 1}));
    // The transparent background cell comes out white, as JPEG has no alpha.
    EXPECT_TRUE(Near(share->GetPixel(384, 256 + 384), engine::Color::White()));

    const auto banner = engine::Resources::LoadBitmap("Textures/share");
    ASSERT_NE(banner, nullptr);
    // Equal coordinates in both images show that the banner is drawn at its own size from the
    // bottom left corner.
    for (const auto& [x, y] : {std::pair{40, 40}, std::pair{256, 128}, std::pair{470, 220}})
        EXPECT_TRUE(Near(share->GetPixel(x, y), banner->GetPixel(x, y))) << x << "," << y;
}

// A dialog's name for the failure message and the call that opens it; a plain function pointer is
// enough because the lambdas capture nothing.
struct DialogCase {
    const char* name;
    void (*open)(UI2DManager&);
};

// The dialogs' shades cover the board: what the fingers do there is meant for the dialog.
TEST_F(PanelsTest, WhileADialogCoversTheBoardPinchDragAndWheelLeaveTheBoardAlone) {
    const DialogCase cases[] = {
        {"tool purchase", [](UI2DManager& ui) { ui.OnAddGunButtonClick(); }},
        {"finish", [](UI2DManager& ui) { ui.OnPassLevel(Scene2DManager::GetInstance()->ti->GetTexture(), false); }},
    };
    for (const DialogCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with an empty scene, so the first dialog cannot shield the second case.
        engine::SceneManager::Get().Clear();
        SDKManager::CreatePersistent();
        Open(16, 16, std::vector<engine::Color>(256, kRed));
        // Without this a drag would leave the board in place anyway, and the check on position
        // would prove nothing.
        board().camera().PinchStep(true);  // zoomed in, where a drag pans
        c.open(controls());
        AdvanceSeconds(0.5);
        // Taken once the dialog has settled, so any later change comes from the gestures.
        const float zoom = board().zoom();
        const engine::Vec2 at = board().canvas->WorldPosition();

        // Two fingers move apart around x = 540, from 440 and 640 to 280 and 800, one frame per
        // step so that each distance is seen.
        for (float d = 200; d <= 520; d += 40) {
            engine::Input::SetFinger(0, true, {540 - d / 2, 1200});
            engine::Input::SetFinger(1, true, {540 + d / 2, 1200});
            AdvanceFrames(1);
        }
        // Both fingers are lifted for a frame, so the movement that follows counts as a new
        // one-finger drag and not as the rest of the pinch.
        engine::Input::SetFinger(0, false, {300, 1200});
        engine::Input::SetFinger(1, false, {800, 1200});
        AdvanceFrames(1);
        for (float x = 300; x <= 800; x += 50) {
            engine::Input::SetFinger(0, true, {x, 1200});
            AdvanceFrames(1);
        }
        engine::Input::SetFinger(0, false, {800, 1200});
        engine::Input::AddWheel(2);
        AdvanceFrames(2);

        // Exact comparison is meant: the board must not have moved or zoomed at all.
        EXPECT_EQ(board().zoom(), zoom);
        EXPECT_EQ(board().canvas->WorldPosition(), at);
    }
}

// The finished picture zooms out and re-centres before its panel opens; meanwhile the board
// is as good as covered: a tap there would start the tap zoom behind the coming panel.
TEST_F(PanelsTest, TheFinishedPictureTakesNoTapWhileItZoomsOutToItsPanel) {
    Open(16, 16, std::vector<engine::Color>(256, kRed));
    board().camera().PinchStep(true);
    // All 256 cells share one colour, so the last of them completes the picture and starts the
    // zoom out.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) PaintCell(x, y);
    // The assertions after this confirm that the moment is the right one: the zoom has reached its
    // minimum but the panel is not yet open.
    AdvanceSeconds(1.3);  // at the minimum zoom, still re-centring
    ASSERT_FALSE(Shown("finished_panel"));
    ASSERT_EQ(board().zoom(), board().canvas_min_scale);
    // Two quick taps, each one frame down and one frame up, at a point on the board.
    for (int tap = 0; tap < 2; ++tap) {
        engine::Input::SetFinger(0, true, {540, 1200});
        AdvanceFrames(1);
        engine::Input::SetFinger(0, false, {540, 1200});
        AdvanceFrames(1);
    }
    // Leaves time for the panel to open and for any zoom set off by the taps to become visible.
    AdvanceSeconds(1);
    EXPECT_TRUE(Shown("finished_panel"));
    EXPECT_EQ(board().zoom(), board().canvas_min_scale) << "the board stayed zoomed out behind the panel";
}

// The board and what is open on it, against what the back key does: a dialog closes as its
// close control would; the board itself, and the finish panel, go home as the return does.
TEST_F(PanelsTest, OnTheBoardTheBackKeyClosesTheToolShopOrGoesHome) {
    struct Case {
        const char* open;
        void (*opening)(UI2DManager&);
        const char* dialog;  // shown before the back key, hidden after it ("" for none)
        bool goesHome;
    };
    const Case cases[] = {
        {"nothing", [](UI2DManager&) {}, "", true},
        {"the tool shop", [](UI2DManager& ui) { ui.OnAddAutoButtonClick(); }, "BuyItemPanel", false},
        {"the finish panel",
         [](UI2DManager& ui) { ui.OnPassLevel(Scene2DManager::GetInstance()->ti->GetTexture(), false); }, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("open: ") + c.open);
        engine::SceneManager::Get().Clear();
        SDKManager::CreatePersistent();
        int loaded = -1;
        // Stands in for the home scene and notes that it was asked for; -1 means no request. It is
        // registered again in each round because it writes to that round's local variable.
        engine::SceneManager::Get().RegisterScene(kHomeScene, [&](int index) {
            loaded = index;
            return true;
        });
        UI2DManager& ui = Open(2, 1, {kRed, kBlue});
        c.opening(ui);
        AdvanceSeconds(0.5);
        const std::string dialog = c.dialog;
        if (!dialog.empty()) {
            ASSERT_TRUE(Shown(dialog));
        }
        engine::Input::PressBack();
        AdvanceFrames(1);
        // When no scene change came at once, the time allows a dialog to finish closing, or a late
        // trip home to show itself.
        if (loaded < 0) AdvanceSeconds(0.5);
        if (!dialog.empty()) {
            EXPECT_FALSE(Shown(dialog));
        }
        EXPECT_EQ(loaded, c.goesHome ? kHomeScene : -1);
        // The back key leads home from the board; it must not end the program.
        EXPECT_FALSE(engine::FrameLoop::quitRequested());
    }
}

TEST_F(ControlsTest, TheDeveloperAutoCompletePaintsEveryCellSilentlyAndRestoresTheSound) {
    UI2DManager::developer_mode = true;
    UI2DManager& ui = Open(3, 1, {kRed, kBlue, kRed});
    ui.OnButtonAutoClick();
    EXPECT_FALSE(Shown("btn_test_auto"));
    // More frames than the three cells need.
    AdvanceFrames(10);
    EXPECT_EQ(board().unfinished_count, 0);
    EXPECT_EQ(Played("draw"), 0);
    EXPECT_TRUE(GameData::isAudio);
    // The cells are painted from last to first: columns 2, 1 and 0 of row 0.
    EXPECT_EQ(engine::Prefs::GetString(GameData::texture_path, ""), "0,2:0,1:0,0:");
}

TEST_F(ControlsTest, LeavingDuringTheAutoCompleteDoesNotLeaveTheGameMute) {
    UI2DManager& ui = Open(3, 1, {kRed, kBlue, kRed});
    ui.OnButtonAutoClick();
    AdvanceFrames(3);
    // Confirms that the run is still under way and muted; otherwise the check at the end would
    // pass without testing anything.
    ASSERT_FALSE(GameData::isAudio);
    // The sound must come back through the removal of the controls, as the run never reaches its
    // normal end.
    engine::SceneManager::Get().Find("UI2DManager")->Destroy();
    AdvanceFrames(1);
    EXPECT_TRUE(GameData::isAudio);
}

}  // namespace
}  // namespace controls_test

namespace controls_test {
namespace {

// The tools and their price are one commit: never coins paid for tools not given, nor tools
// given for nothing.
TEST_F(PanelsTest, AToolPurchaseIsStoredWholeOrNotAtAll) {
    GameData::IintGame();
    // Stored through SetCoin rather than assigned, because the set-up below resets GameData and
    // loads it again. 50000 covers the price of 20000.
    GameData::SetCoin(50000);
    for (const bool gun : {true, false}) {
        // The first lambda builds the state before the purchase from what is stored and opens the
        // right shop; the second holds only the purchase, so the check applies to that step alone.
        test::ExpectAllOrNothing(
            gun ? "fill tool purchase" : "auto tool purchase",
            [&] {
                GameData::ResetForTesting();
                GameData::IintGame();
                UI2DManager& ui = OpenTwoColours();
                if (gun) ui.OnAddGunButtonClick();
                else ui.OnAddAutoButtonClick();
            },
            [&] { controls().OnBuyItembyCoin(); });
    }
}

}  // namespace
}  // namespace controls_test
