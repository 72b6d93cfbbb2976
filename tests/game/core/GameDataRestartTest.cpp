/*
 * Shows that progress survives a sudden kill: a forked child makes the changes and kills itself,
 * then the parent loads the same data directory. No destructor, exit handler or later save runs in
 * the child, so what the parent finds was stored by the calls themselves.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <vector>

#include "engine/core/Paths.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "game/config/ConfigManager.h"
#include "game/core/GameBoot.h"
#include "game/core/GameData.h"
#include "support/ScopedDataDir.h"

namespace {

constexpr int kNow = 1700000000;

// Clears the tables and the progress held in memory, so that the load can take its values only
// from disk.
void StartAsANewProcess() {
    ConfigManager::ResetForTesting();
    GameData::ResetForTesting();
    GameBoot::LoadTablesAndProgress();
}

// The player's changes are on disk the moment they are made: a process killed without any
// chance to save must leave all of them to the next start.
TEST(GameDataRestartTest, ProcessKilledRightAfterItsChangesLosesNone) {
    test::ScopedDataDir data;
    engine::Paths::SetAssets(std::filesystem::path(TESTS_DIR) / "game/core/fixtures");
    engine::WallClock::SetFixedStart(kNow);
    engine::Prefs::Close();  // the child must not share the parent's database connection

    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        StartAsANewProcess();
        GameData::SetCoin(-30);
        GameData::AddGun(4);
        GameData::UseAuto();
        GameData::ChangeGalleryShow(2, 11);
        GameData::GalleryLevelUp();
        GameData::SetFinishList(11);
        GameData::SetFinishList(10);
        // SIGKILL cannot be caught, and the parent also takes it as proof that the child got this
        // far.
        raise(SIGKILL);
    }

    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child did not get to its last change";

    StartAsANewProcess();
    // The defaults are 100 coins, 5 guns and 20 autos: 100 - 30 = 70, 5 + 4 = 9 and 20 - 1 = 19.
    EXPECT_EQ(GameData::coin, 70);
    EXPECT_EQ(GameData::gun_count, 9);
    EXPECT_EQ(GameData::auto_count, 19);
    EXPECT_EQ(GameData::gallery_level, 2);
    std::vector<int> slots(GameData::kSlotCount, -1);
    // Level 1 opens slots 0 to 2 and level 2 opens slots 9 to 11; picture 11 then hangs in slot 2.
    slots[0] = slots[1] = slots[9] = slots[10] = slots[11] = 0;
    slots[2] = 11;
    EXPECT_EQ(GameData::gallery_show, slots);
    EXPECT_EQ(GameData::gallery_login_income(), 45);
    EXPECT_EQ(GameData::finished_list, (std::vector<int>{11, 10}));

    ConfigManager::ResetForTesting();
    GameData::ResetForTesting();
    engine::WallClock::UseSystem();
}

}  // namespace
