/*
 * Checks that AndroidTools passes named calls and their values to a device-side object, and that
 * an exception thrown there ends in the log and not in the game. Two helpers observe this from
 * different ends: ScriptedTools notes the calls that reach the device-side object, while
 * RecordingDevice notes the toasts and vibrations that come out of the device services.
 */
#include "game/core/AndroidTools.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "RecordingDevice.h"
#include "engine/core/Log.h"
#include "game/core/GameData.h"
#include "support/ScopedDataDir.h"

namespace {

using TkFramework::AndroidTools;
using TkFramework::AndroidToolsObject;

// A device-side class that remembers its calls and has only the methods it is given.
class ScriptedTools : public AndroidToolsObject {
public:
    // The object is handed over to AndroidTools, so the calls go into a vector owned by the test,
    // which must outlive this object.
    explicit ScriptedTools(std::vector<std::string>& calls, bool missingClass = false)
        : calls_(calls), missingClass_(missingClass) {}
    void Call(const std::string& method, const std::vector<Value>& args) override {
        // Thrown before the call is noted, so a missing class leaves nothing in the list.
        if (missingClass_) throw std::runtime_error("class not found");
        // Keeps the name and the number of arguments, so Shake(30) becomes "Shake/1".
        calls_.push_back(method + "/" + std::to_string(args.size()));
    }

private:
    std::vector<std::string>& calls_;
    bool missingClass_;
};

class AndroidToolsTest : public ::testing::Test {
protected:
    void SetUp() override { device_ = &RecordingDevice::Install(); }
    void TearDown() override { engine::Device::SetBackend(nullptr); }
    test::ScopedDataDir data_;
    RecordingDevice::Log* device_ = nullptr;
};

TEST_F(AndroidToolsTest, CreationInitialisesTheDeviceSideAndCallsPassTheirValues) {
    std::vector<std::string> calls;
    AndroidTools tools(std::make_unique<ScriptedTools>(calls));
    tools.ShowToast("获取失败!");
    tools.Shake(30);
    tools.CallAndroid("Custom");
    // The test never asks for OnInit; creating the tools sends it, ahead of every other call.
    EXPECT_EQ(calls, (std::vector<std::string>{"OnInit/0", "ShowToast/1", "Shake/1", "Custom/0"}));
}

TEST_F(AndroidToolsTest, AFailingDeviceCallIsLoggedAndTheGameGoesOn) {
    engine::LogCapture log;
    std::vector<std::string> calls;
    AndroidTools tools(std::make_unique<ScriptedTools>(calls, true));
    EXPECT_NO_THROW(tools.ShowToast("已展示"));
    EXPECT_TRUE(log.Contains("ShowToast failed: class not found"));
    EXPECT_TRUE(log.Contains("OnInit failed"));
}

TEST_F(AndroidToolsTest, OnDesktopToastsAndVibrationReachTheDeviceServices) {
    engine::LogCapture log;
    AndroidTools tools;
    tools.ShowToast("未检测到前置摄像头");
    GameData::OnVibrate(30);
    // Shake gets a text where it needs a number, and the next call names a method that does not
    // exist. Both must be logged, and the vibration list must still hold only the 30 from before.
    tools.CallAndroid("Shake", std::vector<AndroidToolsObject::Value>{std::string("long")});
    tools.CallAndroid("Unknown");
    EXPECT_EQ(device_->toasts, std::vector<std::string>{"未检测到前置摄像头"});
    EXPECT_EQ(device_->vibrations, std::vector<int>{30});
    EXPECT_TRUE(log.Contains("Shake failed"));
    EXPECT_TRUE(log.Contains("Unknown failed"));
}

TEST_F(AndroidToolsTest, WithTheVibrationSwitchOffTheDeviceStaysStill) {
    AndroidTools tools;
    GameData::isVibrate = false;
    GameData::OnVibrate(30);
    EXPECT_TRUE(device_->vibrations.empty());
    GameData::isVibrate = true;
    GameData::OnVibrate(30);
    EXPECT_EQ(device_->vibrations, std::vector<int>{30});
}

}  // namespace
