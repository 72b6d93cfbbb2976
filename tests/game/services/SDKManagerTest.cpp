#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "StandInSdk.h"
#include "engine/core/Log.h"
#include "engine/scene/FrameLoop.h"
#include "game/services/QoplayLibrary.h"
#include "game/services/SDKManager.h"
#include "game/services/VIDEOID.h"
#include "support/ScopedDataDir.h"

namespace {

class SDKManagerTest : public ::testing::Test {
protected:
    ~SDKManagerTest() override { SDKManager::SetMode(ServiceMode::Desktop); }

    // The mode is set before the facade is asked for. Calling this again in the same test switches
    // the mode for the next row of a table.
    SDKManager& Facade(ServiceMode mode) {
        SDKManager::SetMode(mode);
        return SDKManager::CreatePersistent();
    }
    // A reward-video request whose callbacks say what ran.
    void Request(SDKManager& facade, const std::string& id, const std::string& name) {
        facade.ShowVideo(
            id, [this, name] { calls.push_back(name + " succeeded"); },
            [this, name] { calls.push_back(name + " failed"); });
    }

    test::ScopedDataDir data;
    test::StandInSdk sdk{data.path()};
    std::vector<std::string> calls;
};

TEST_F(SDKManagerTest, DesktopVideoLogsItsIdAndSucceedsBeforeReturning) {
    SDKManager& facade = Facade(ServiceMode::Desktop);
    engine::LogCapture log;
    // The id ends the logged text, so get_texture shows up as 3 and free_coin below as 4.
    Request(facade, VIDEOID::get_texture, "unlock");
    EXPECT_EQ(calls, std::vector<std::string>{"unlock succeeded"});
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"播放视频3"});

    // Null callbacks are accepted: the video is logged and nothing is called.
    facade.ShowVideo(VIDEOID::free_coin, nullptr, nullptr);
    EXPECT_TRUE(log.Contains("播放视频4"));
}

// The first two fields are the values of QOPLAY_VIDEO_READY and QOPLAY_VIDEO_END; the other two
// are what has to come of them. An empty list means that nothing may be shown or called.
struct NativeVideoCase {
    const char* ready;
    const char* end;
    std::vector<std::string> toasts;
    std::vector<std::string> calls;
};

TEST_F(SDKManagerTest, NativeVideoEndsInTheSdkToastOfItsOutcomeAndNeverInTheFailureCallback) {
    const NativeVideoCase cases[] = {
        {"0", "watched", {"抱歉，不支持该功能！"}, {}},
        {"1", "closed", {"视频提前关闭，领取奖励失败"}, {}},
        {"1", "watched", {"视频观看完毕，相关奖励已发放"}, {"gun succeeded"}},
    };
    SDKManager& facade = Facade(ServiceMode::Native);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("ready ") + c.ready + ", " + c.end);
        // The journal would otherwise keep the toasts of the row before, and Toasts would return
        // them too.
        std::filesystem::remove(data.path() / "qoplay-journal.txt");
        calls.clear();
        test::StandInSdk::Set("QOPLAY_VIDEO_READY", c.ready);
        test::StandInSdk::Set("QOPLAY_VIDEO_END", c.end);

        Request(facade, VIDEOID::get_gun, "gun");
        // Without a ready ad the toast is there at once and no callback is on its way, so Pump
        // would wait without end.
        if (std::string(c.ready) == "1") test::StandInSdk::Pump();

        EXPECT_EQ(sdk.Toasts(), c.toasts);
        EXPECT_EQ(calls, c.calls);
    }
}

// The player asked to leave: who asks, and whether the game ends, by mode and by what the
// native SDK offers. Nothing but a confirmed question ends it.
TEST_F(SDKManagerTest, LeavingTheGameAsksThroughTheModesOwnDialog) {
    struct Case {
        const char* name;
        ServiceMode mode;
        const char* hasExitDialog;  // QOPLAY_EXIT_GAME
        const char* confirms;       // QOPLAY_EXIT_CONFIRM
        // What is expected: the callback given to LeaveGame ran, openExitGame is in the journal,
        // the frame loop was asked to quit, and the activity logged its quit.
        bool gameAsks;
        bool sdkAsks;
        bool quits;
        bool activityQuit;
    };
    // The desktop and activity rows set both exit variables to "1" as well, which shows that the
    // mode decides there and not the native SDK's settings.
    const Case cases[] = {
        {"desktop", ServiceMode::Desktop, "1", "1", true, false, false, false},
        {"activity", ServiceMode::Activity, "1", "1", false, false, false, true},
        {"native, confirmed", ServiceMode::Native, "1", "1", false, true, true, false},
        {"native, declined", ServiceMode::Native, "1", "0", false, true, false, false},
        {"native without an exit dialog", ServiceMode::Native, "0", "1", true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A quit request stays set until it is reset; without this the declined row would still
        // see the one from the confirmed row.
        engine::FrameLoop::Reset();
        std::filesystem::remove(data.path() / "qoplay-journal.txt");
        test::StandInSdk::Set("QOPLAY_EXIT_GAME", c.hasExitDialog);
        test::StandInSdk::Set("QOPLAY_EXIT_CONFIRM", c.confirms);
        SDKManager& facade = Facade(c.mode);
        engine::LogCapture log;
        bool asked = false;
        facade.LeaveGame([&] { asked = true; });
        // The answer to the SDK's question comes from the library's thread. In the other rows
        // nothing asks for the main thread and Pump would not return.
        if (c.sdkAsks) test::StandInSdk::Pump();
        EXPECT_EQ(asked, c.gameAsks);
        const auto journal = sdk.Journal();
        EXPECT_EQ(std::find(journal.begin(), journal.end(), "openExitGame") != journal.end(), c.sdkAsks);
        EXPECT_EQ(engine::FrameLoop::quitRequested(), c.quits);
        EXPECT_EQ(log.Contains("activity: quit"), c.activityQuit);
    }
    engine::FrameLoop::Reset();
}

TEST_F(SDKManagerTest, ActivityResultGoesOnlyToTheLatestRequest) {
    SDKManager& facade = Facade(ServiceMode::Activity);
    for (const std::string end : {"success", "failed"}) {
        SCOPED_TRACE(end);
        test::StandInSdk::Set("QOPLAY_ACTIVITY_VIDEO", end);
        calls.clear();
        // Two requests go out before a frame runs, and the second pair of callbacks replaces the
        // first. The first result to arrive uses that pair up, so the list holds one entry and
        // "first" is not in it.
        Request(facade, VIDEOID::get_gun, "first");
        Request(facade, VIDEOID::get_auto, "second");
        EXPECT_TRUE(calls.empty());

        engine::AdvanceFrames(1);  // both results arrive; the second finds no pair
        EXPECT_EQ(calls, std::vector<std::string>{end == "success" ? "second succeeded" : "second failed"});
    }
    unsetenv("QOPLAY_ACTIVITY_VIDEO");
}

TEST_F(SDKManagerTest, ActivityRequestWithAnIdThatIsNoNumberKeepsItsPairForTheNextResult) {
    SDKManager& facade = Facade(ServiceMode::Activity);
    engine::LogCapture log;
    // The callbacks are stored although the id cannot be turned into a number and no request
    // reaches the activity.
    Request(facade, "three", "odd");
    EXPECT_TRUE(log.Contains("not a number"));
    EXPECT_FALSE(log.Contains("activity: showRewardVideoAd"));

    // The result is handed in directly, and it finds the pair stored by the refused request.
    EXPECT_TRUE(facade.ReceiveMessage("OnShowVideoSuccessed"));
    EXPECT_EQ(calls, std::vector<std::string>{"odd succeeded"});
}

struct SwitchCase {
    ServiceMode mode;
    const char* variable;
    const char* value;
    bool adsOn;
};

TEST_F(SDKManagerTest, OnlyAnAdsSwitchReadAsOnRaisesTheBanner) {
    // The desktop row switches the native variable on to show that Desktop pays no heed to it. An
    // ads switch that is on goes with a banner offset of 220, one that is off with 0.
    const SwitchCase cases[] = {
        {ServiceMode::Desktop, "QOPLAY_VIDEO_READY", "1", false},
        {ServiceMode::Native, "QOPLAY_VIDEO_READY", "0", false},
        {ServiceMode::Native, "QOPLAY_VIDEO_READY", "1", true},
        {ServiceMode::Activity, "QOPLAY_ACTIVITY_ADS", "0", false},
        {ServiceMode::Activity, "QOPLAY_ACTIVITY_ADS", "1", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.variable) + "=" + c.value);
        test::StandInSdk::Set(c.variable, c.value);
        SDKManager& facade = Facade(c.mode);
        EXPECT_EQ(facade.GetSwitch(), c.adsOn);
        EXPECT_EQ(facade.GetBannerOffset(), c.adsOn ? 220 : 0);
    }
    unsetenv("QOPLAY_ACTIVITY_ADS");
}

TEST_F(SDKManagerTest, InterstitialDrawShowsBelowThirtyOnly) {
    SDKManager& facade = Facade(ServiceMode::Activity);
    engine::LogCapture log;
    // The limit itself comes first: 30 must not show an ad and 29 must. The log keeps growing, so
    // the other way round the first check would find the line of the second draw.
    facade.DrawPage(30);
    EXPECT_FALSE(log.Contains("showInterstitialAd"));
    facade.DrawPage(29);
    EXPECT_TRUE(log.Contains("activity: showInterstitialAd 1"));
}

TEST_F(SDKManagerTest, EventsAreAppendedToTheEventLogWithTheChannelFromTheSettings) {
    SDKManager& facade = Facade(ServiceMode::Desktop);
    facade.SetEvent("get_gun");
    facade.SetEvent("free_coin");

    std::ifstream events(data.path() / "events.log");
    std::vector<std::string> lines;
    for (std::string line; std::getline(events, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 2u);
    // The ends of the lines are compared: the channel, then the event, in the order of the calls.
    EXPECT_TRUE(lines[0].ends_with(" ziridi get_gun"));
    EXPECT_TRUE(lines[1].ends_with(" ziridi free_coin"));
}

TEST_F(SDKManagerTest, NativeModeWithoutTheLibraryLogsAndTurnsAdsOff) {
    // Set before Facade creates the services, because the check for the library is logged at that
    // point.
    qoplay::QoplayLibrary::SetPath(data.path() / "absent" / "libqoplay.so");
    engine::LogCapture log;
    SDKManager& facade = Facade(ServiceMode::Native);
    EXPECT_TRUE(log.Contains("native SDK not found"));

    // Neither callback runs and no exception gets out; the failed lookup is logged under the name
    // of its entry point.
    Request(facade, VIDEOID::get_gun, "gun");
    EXPECT_FALSE(facade.GetSwitch());
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(log.Contains("Qoplay_Ads_isAdReady"));

    bool asked = false;
    facade.LeaveGame([&] { asked = true; });
    EXPECT_TRUE(asked) << "without the SDK's exit dialog the game asks, so the player can still leave";
}

}  // namespace
