#pragma once
#include <gtest/gtest.h>

#include <string>

#include "../core/RecordingDevice.h"
#include "game/config/Config_Texture.h"
#include "game/home/MainSceneManager.h"
#include "support/ScopedDataDir.h"

namespace home_test {

constexpr int kNow = 1'700'000'000;

// The home screen built from the real layout over the shipped tables, as a fresh process
// that has been through its start-up screen; the service facade in desktop mode.
class HomeTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads the progress as a start would (the store as the test left it), then the screen
    // in place of whatever scene was open.
    MainSceneManager& Open();
    // The tutorial counts as done, so the screen greets with what comes after it.
    static void TutorialDone();
    // A picture of that many stars hangs in the first frame; returns its id.
    static int HangPictureOfLevel(int level);
    // As if the last run ended `seconds` ago: the next Open starts that much later.
    static void LeftFor(int seconds);
    static void StartAsANewProcess();
    // Every cell of the picture painted, in reading order, and the picture in the finished
    // list, as the next start reads them.
    static void FinishWhole(const Config_Texture& picture);

    MainSceneManager& home() const { return *MainSceneManager::GetInstance(); }
    engine::Node& Ui(const std::string& path) const;
    bool Shown(const std::string& path) const;
    std::string Text(const std::string& path) const;
    void Tap(const std::string& path) const;
    int Played(const std::string& cue) const;

    test::ScopedDataDir data_;
    RecordingDevice::Log* device_ = nullptr;
};

}  // namespace home_test
