#include <gtest/gtest.h>

#include <string>

#include "StandInSdk.h"
#include "engine/core/Log.h"
#include "engine/image/Bitmap.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/services/QoHt.h"
#include "game/services/QoplayLibrary.h"
#include "game/services/SDKManager.h"
#include "support/ScopedDataDir.h"

namespace {

// A screen as a layout would make it: QoHt with its two icon buttons, the first hidden.
class QoHtTest : public ::testing::Test {
protected:
    // The mode is static and outlives the fixture, so it goes back to Desktop for the next test in
    // the process.
    ~QoHtTest() override { SDKManager::SetMode(ServiceMode::Desktop); }

    void OpenScreen(ServiceMode mode) {
        SDKManager::SetMode(mode);
        SDKManager::CreatePersistent();
        engine::Node& screen = engine::SceneManager::Get().CreateRoot("home", engine::Space::UI);
        for (const char* name : {"icon_1", "icon_2"}) {
            engine::Node& icon = screen.CreateChild(name);
            icon.AddComponent<engine::Image>();
            icon.AddComponent<engine::Button>();
            icon.SetSize({10, 10});
        }
        icon1 = screen.Find("icon_1");
        icon2 = screen.Find("icon_2");
        // Hidden before QoHt is added, so a test can tell a button left alone (one off, one on)
        // from buttons that QoHt switched itself.
        icon1->SetActive(false);
        screen.AddComponent<QoHt>();
        engine::AdvanceFrames(3);  // set up, then the downloads answer
    }
    std::string WriteIcon(int width, int height) const {
        const auto file = data.path() / "icon.png";
        engine::Bitmap(width, height).SavePng(file);
        return file.string();
    }
    bool AskedForPromotion() const {
        for (const auto& line : sdk.Journal())
            if (line.starts_with("fetchPromoteAppData")) return true;
        return false;
    }

    test::ScopedDataDir data;
    test::StandInSdk sdk{data.path()};
    engine::LogCapture log;
    engine::Node* icon1 = nullptr;
    engine::Node* icon2 = nullptr;
};

TEST_F(QoHtTest, APositionWithoutAnAppHidesItsButtonWhileTheOtherShowsItsIconAndOpensItsApp) {
    test::StandInSdk::Set("QOPLAY_PROMOTE_2", "file://" + WriteIcon(48, 32));
    OpenScreen(ServiceMode::Native);

    EXPECT_TRUE(log.Contains("null_1"));
    EXPECT_FALSE(icon1->activeSelf());
    ASSERT_TRUE(icon2->activeSelf());
    const auto& sprite = icon2->GetComponent<engine::Image>()->sprite;
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->bitmap()->width(), 48);
    EXPECT_EQ(icon2->size().x, 48);
    EXPECT_EQ(icon2->size().y, 32);

    icon2->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(sdk.Journal().back(), "openPromoteApp 2");
}

TEST_F(QoHtTest, ActivityModeLeavesTheButtonsAsLaidOutAndAsksForNothing) {
    // An app is on offer here, so an empty journal can be put down to the mode.
    test::StandInSdk::Set("QOPLAY_PROMOTE_1", WriteIcon(8, 8));
    OpenScreen(ServiceMode::Activity);
    EXPECT_FALSE(icon1->activeSelf());
    EXPECT_TRUE(icon2->activeSelf());
    EXPECT_EQ(icon2->GetComponent<engine::Image>()->sprite, nullptr);
    EXPECT_FALSE(AskedForPromotion());
}

TEST_F(QoHtTest, NativeModeWithoutTheLibraryHidesBothButtons) {
    qoplay::QoplayLibrary::SetPath(data.path() / "absent" / "libqoplay.so");
    OpenScreen(ServiceMode::Native);
    EXPECT_FALSE(icon1->activeSelf());
    EXPECT_FALSE(icon2->activeSelf());
    EXPECT_TRUE(log.Contains("promoted app icons hidden"));
}

}  // namespace
