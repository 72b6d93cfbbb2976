#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "RecordingDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/storage/Prefs.h"
#include "game/config/ConfigManager.h"
#include "game/core/GameBoot.h"
#include "game/core/GameData.h"
#include "support/ScopedDataDir.h"

namespace {

// A data folder that cannot be made (a file stands where it should be) leaves the game
// nothing to save into: it must say so once, to the log and to the player, and play on.
TEST(UnsavedProgressTest, AStoreThatCannotBeOpenedIsTriedOnceToldOnceAndTheGamePlaysOnInMemory) {
    test::ScopedDataDir data;
    RecordingDevice::Log& device = RecordingDevice::Install();
    engine::Paths::SetAssets(std::filesystem::path(TESTS_DIR) / "game/core/fixtures");
    ConfigManager::ResetForTesting();
    GameData::ResetForTesting();
    std::ofstream(data.path() / "blocker") << "a file, not a folder";
    engine::Paths::SetData(data.path() / "blocker" / "pixelcolor");
    engine::Prefs::Close();
    engine::LogCapture log;

    GameBoot::LoadTablesAndProgress();
    GameData::SetCoin(250);
    GameData::AddGun(2);
    GameData::ChangeGalleryShow(1, 10);
    GameData::SetFinishList(10);
    GameData::SetLoginIndex();

    EXPECT_EQ(log.Count("preference store"), 1) << "opened once, logged once";
    EXPECT_EQ(device.toasts, std::vector<std::string>{"无法保存进度，本次游戏的进度不会保留"});
    EXPECT_FALSE(engine::Prefs::Saving());
    EXPECT_EQ(GameData::coin, 350);
    EXPECT_EQ(GameData::gun_count, 7);
    EXPECT_EQ(GameData::gallery_login_income(), 20);
    EXPECT_EQ(engine::Prefs::GetString("coin"), "350") << "the run keeps its progress in memory";
    EXPECT_EQ(engine::Prefs::GetString("finished_list"), "10");

    engine::Device::SetBackend(nullptr);
    GameData::ResetForTesting();
    ConfigManager::ResetForTesting();
}

}  // namespace
