#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "StandInSdk.h"
#include "engine/core/Log.h"
#include "game/services/QoAds.h"
#include "game/services/QoGames.h"
#include "game/services/QoplayLibrary.h"
#include "game/services/SdkLoader.h"
#include "support/ScopedDataDir.h"

namespace {

using qoplay::QoplayLibrary;

class QoplayBindingTest : public ::testing::Test {
protected:
    QoplayBindingTest() { qoplay::SdkLoader::init(); }

    // The key the stand-in was given with the latest ad request.
    int LastKey() const {
        const std::string marker = " key ";
        const auto journal = sdk.Journal();
        // Searched from the back, so the latest matching line wins. A line holding " key 7" gives
        // 7, and a journal without an ad request gives 0.
        for (auto line = journal.rbegin(); line != journal.rend(); ++line) {
            const auto at = line->find(marker);
            if (at != std::string::npos) return std::stoi(line->substr(at + marker.size()));
        }
        return 0;
    }
    static void ReportClose(int key, bool isReward) {
        QoplayLibrary::Entry<void(int, int)>("QoplayStandIn_reportAdClose")(key, isReward);
    }
    static void ReportLifecycle(const char* event) {
        QoplayLibrary::Entry<void(const char*)>("QoplayStandIn_reportLifecycle")(event);
    }

    test::ScopedDataDir data;
    test::StandInSdk sdk{data.path()};
};

TEST_F(QoplayBindingTest, ACloseReachesOnlyTheRequestWithItsKeyAndOnlyOnce) {
    // With "pending" the ad does not end by itself, so the closes in this test are the ones it
    // reports by hand.
    test::StandInSdk::Set("QOPLAY_VIDEO_END", "pending");
    std::vector<std::string> closes;
    qoplay::QoAds::openAd("mvqt_reward", {},
                          [&](bool reward) { closes.push_back(reward ? "first rewarded" : "first"); });
    const int first = LastKey();
    qoplay::QoAds::openAd("mvqt_reward", {}, [&](bool) { closes.push_back("second"); });
    EXPECT_EQ(LastKey(), first + 1);

    // Both reports carry the first key and wait for the same pump. One entry in the list shows
    // that the first delivery used up the callback and that the second request, whose key is one
    // higher, was left alone.
    ReportClose(first, true);
    ReportClose(first, true);
    test::StandInSdk::Pump();

    EXPECT_EQ(closes, std::vector<std::string>{"first rewarded"});
}

TEST_F(QoplayBindingTest, AnAdOpenedWithOnlyAResultCallbackIgnoresItsClose) {
    test::StandInSdk::Set("QOPLAY_VIDEO_END", "pending");
    int results = 0;
    engine::LogCapture log;
    // Adding the bool makes the sum 1 for one success, 0 for a failure and 2 if the callback ran
    // twice.
    qoplay::QoAds::openAd("mvqt_reward", [&](bool success) { results += success; });
    ReportClose(LastKey(), true);
    test::StandInSdk::Pump();

    EXPECT_EQ(results, 1);
    EXPECT_FALSE(log.Contains("failed"));
}

TEST_F(QoplayBindingTest, SplashListenerRunsOnceWhileAForegroundListenerRunsOnEveryReport) {
    int splashes = 0;
    int foregrounds = 0;
    qoplay::QoGames::onSplashScreenFinish([&] { ++splashes; });  // the stand-in reports it at once
    qoplay::QoGames::setOnBecameForegroundListener([&] { ++foregrounds; });
    ReportLifecycle("splashFinished");
    ReportLifecycle("becameForeground");
    ReportLifecycle("becameForeground");
    test::StandInSdk::Pump();

    EXPECT_EQ(splashes, 1);
    EXPECT_EQ(foregrounds, 2);
}

TEST_F(QoplayBindingTest, ARequestMadeOnTheMainThreadRunsTheWorkBeforeItReturns) {
    bool opened = false;
    qoplay::QoAds::openAd("mvqt_cp", [&](bool success) { opened = success; });
    QoplayLibrary::Entry<void()>("QoplayStandIn_requestAppThreadHere")();
    EXPECT_TRUE(opened);
}

TEST_F(QoplayBindingTest, PromotedAppDataAsksTheLibraryAndNoneBelowIdOne) {
    test::StandInSdk::Set("QOPLAY_PROMOTE_2", "/icons/two.png");
    EXPECT_EQ(qoplay::QoGames::fetchPromoteAppData("1"), nullptr);
    const auto app = qoplay::QoGames::fetchPromoteAppData("2");
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->getPosition(), "2");
    EXPECT_EQ(app->getIconUrl(), "/icons/two.png");
    EXPECT_TRUE(app->open());
    EXPECT_EQ(sdk.Journal().back(), "openPromoteApp 2");
}

TEST_F(QoplayBindingTest, AMissingEntryPointIsAnErrorThatNamesIt) {
    EXPECT_THROW(
        {
            try {
                QoplayLibrary::Entry<void()>("Qoplay_Games_noSuchEntry");
            } catch (const std::runtime_error& e) {
                // The text is checked inside and the exception thrown on, so that EXPECT_THROW
                // still sees its type.
                EXPECT_NE(std::string(e.what()).find("Qoplay_Games_noSuchEntry"), std::string::npos);
                throw;
            }
        },
        std::runtime_error);

    // A new path counts even after the library has been in use: the same call that returned null
    // for an absent app must now throw.
    QoplayLibrary::SetPath(data.path() / "absent" / "libqoplay.so");
    EXPECT_THROW(qoplay::QoGames::fetchPromoteAppData("1"), std::runtime_error);
}

}  // namespace
