/*
 * Checks the player's progress held in GameData's static members: how it is loaded from Prefs,
 * what replaces missing or damaged values, and that changes are stored as they are made. A typical
 * test seeds Prefs, loads, makes a change and compares memory with the store. Tests that look at
 * gallery income load through GameBoot::LoadTablesAndProgress, because income comes from the
 * picture tables; others call GameData::IintGame alone. Seeded values need StoreMarker beside
 * them, since a store without the marker is erased on loading. The clock is fixed, so offline
 * times can be compared exactly.
 */
#include "game/core/GameData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "game/config/ConfigManager.h"
#include "game/core/GameBoot.h"
#include "game/core/ProgressEvents.h"
#include "game/core/StoredList.h"
#include "support/ScopedDataDir.h"

namespace {

using engine::Prefs;

constexpr int kNow = 1700000000;  // 2023-11-14 22:13:20 UTC
// The same day as kNow, written as year, month and day digits; the two must be changed together.
constexpr int kToday = 20231114;
const std::string kMarker = "20200309A";

// Fixture tables: picture 10 has level 1 (earns 20 online / 10 offline per minute), 11 level 2
// (45 / 30), 12 level 3 (no income row).
class GameDataTest : public ::testing::Test {
protected:
    // Progress and tables are static and outlive the test object, so both are reset here as well
    // as in TearDown. The assets path and the clock are set first because a load depends on both.
    void SetUp() override {
        engine::Paths::SetAssets(std::filesystem::path(TESTS_DIR) / "game/core/fixtures");
        engine::WallClock::SetFixedStart(kNow);
        ConfigManager::ResetForTesting();
        GameData::ResetForTesting();
    }
    void TearDown() override {
        GameData::ResetForTesting();
        ConfigManager::ResetForTesting();
        engine::WallClock::UseSystem();
    }

    // A store written by this version of the game.
    static void StoreMarker() { Prefs::SetInt(kMarker, 0); }

    // In a slot, -1 is a closed frame, 0 an open and empty one, and a larger number the id of the
    // picture hung there. Each level owns nine slots, and its first three open with it, so a new
    // gallery has slots 0 to 2 open.
    static std::vector<int> FirstRunGallery() {
        std::vector<int> slots(GameData::kSlotCount, -1);
        slots[0] = slots[1] = slots[2] = 0;
        return slots;
    }

    static void StoreGallery(const std::vector<int>& slots) {
        Prefs::SetString("gallery_show", StoredList::Join(slots));
    }

    // Reads the store and not GameData::gallery_show, so a change that was made only in memory is
    // noticed. std::stoi throws on a piece that is not a number, so use this only after the game
    // has written the list.
    static std::vector<int> StoredGallery() {
        std::vector<int> slots;
        for (auto piece : StoredList::Pieces(Prefs::GetString("gallery_show")))
            slots.push_back(std::stoi(std::string(piece)));
        return slots;
    }

    test::ScopedDataDir data_;
};

TEST_F(GameDataTest, FirstRunLoadsEveryDefaultAndStoresOnlyTheMarkerAndOfflineTime) {
    GameBoot::LoadTablesAndProgress();

    EXPECT_EQ(GameData::coin, 100);
    EXPECT_EQ(GameData::gun_count, 5);
    EXPECT_EQ(GameData::auto_count, 20);
    EXPECT_TRUE(GameData::finished_list.empty());
    EXPECT_EQ(GameData::login_index, 1);
    EXPECT_EQ(GameData::login_date, 0);
    EXPECT_EQ(GameData::gallery_level, 1);
    EXPECT_EQ(GameData::gallery_unlock_count, 1);
    EXPECT_EQ(GameData::gallery_show, FirstRunGallery());
    EXPECT_EQ(GameData::gallery_login_income(), 0);
    EXPECT_EQ(GameData::gallery_logout_income(), 0);
    EXPECT_EQ(GameData::lougout_time, kNow);
    EXPECT_EQ(GameData::logout_time_length, 0);
    EXPECT_EQ(GameData::today, kToday);
    EXPECT_TRUE(GameData::isInit);

    const auto stored = Prefs::All();
    // Two entries mean that no default was written: coins, tools and gallery get a key only when
    // they change. The time of the last run is not stored here either, although lougout_time
    // already holds kNow in memory.
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].key, kMarker);
    EXPECT_EQ(std::get<int64_t>(stored[0].value), 0);
    EXPECT_EQ(stored[1].key, "logout_time_length");
    EXPECT_EQ(std::get<int64_t>(stored[1].value), 0);

    // Loading hands nothing over: the board would still open the default picture, without ads.
    EXPECT_EQ(GameData::texture_path, "Animals/");
    EXPECT_EQ(GameData::texture_name, "animal_001");
    EXPECT_EQ(GameData::texture_id, 0);
    EXPECT_FALSE(GameData::is_has_a);
}

TEST_F(GameDataTest, StoreOfAnOlderVersionIsErasedBeforeLoading) {
    Prefs::SetString("coin", "999");
    Prefs::SetInt("gun", 50);
    Prefs::SetString("animal_010", "1,2:");
    // No marker was stored, and that alone makes this an older store. Everything in it goes,
    // including the picture progress under animal_010, and the marker is then written.
    GameData::IintGame();

    EXPECT_EQ(GameData::coin, 100);
    EXPECT_EQ(GameData::gun_count, 5);
    EXPECT_FALSE(Prefs::HasKey("animal_010"));
    EXPECT_TRUE(Prefs::HasKey(kMarker));
}

TEST_F(GameDataTest, LoadReadsEveryKeyAndRewritesOnlyTheOfflineTime) {
    StoreMarker();
    // Above 2147483647, the largest 32-bit int, so the test fails if the coins pass through an int
    // on their way in.
    Prefs::SetString("coin", "12345678901");
    Prefs::SetInt("gun", 3);
    Prefs::SetInt("auto", 0);
    Prefs::SetString("finished_list", "10,12,11");
    Prefs::SetInt("login_date", 20231110);
    Prefs::SetInt("login_index", 4);
    Prefs::SetInt("gallery_level", 2);
    Prefs::SetInt("gallery_unlock_count", 3);
    std::vector<int> slots = FirstRunGallery();
    slots[1] = 11;
    StoreGallery(slots);
    // 600 seconds away added to the 100 already stored give the 700 expected below. They count
    // only because picture 11 in slot 1 earns offline.
    Prefs::SetInt("lougout_time", kNow - 600);
    Prefs::SetInt("logout_time_length", 100);
    const auto before = Prefs::All();

    GameBoot::LoadTablesAndProgress();

    EXPECT_EQ(GameData::coin, 12345678901LL);
    EXPECT_EQ(GameData::gun_count, 3);
    EXPECT_EQ(GameData::auto_count, 0);
    EXPECT_EQ(GameData::finished_list, (std::vector<int>{10, 12, 11}));
    EXPECT_EQ(GameData::login_date, 20231110);
    EXPECT_EQ(GameData::login_index, 4);
    EXPECT_EQ(GameData::gallery_level, 2);
    EXPECT_EQ(GameData::gallery_unlock_count, 3);
    EXPECT_EQ(GameData::gallery_show, slots);
    EXPECT_EQ(GameData::gallery_login_income(), 45);
    EXPECT_EQ(GameData::gallery_logout_income(), 30);
    EXPECT_EQ(GameData::lougout_time, kNow) << "the time away is counted: it counts from now on";
    EXPECT_EQ(GameData::logout_time_length, 700);

    // The snapshots are compared entry by entry, so a key that loading added or removed would fail
    // the test as well as a changed value.
    const auto after = Prefs::All();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(before[i].key);
        if (before[i].key == "logout_time_length") {
            EXPECT_EQ(std::get<int64_t>(after[i].value), 700);
        } else if (before[i].key == "lougout_time") {
            EXPECT_EQ(std::get<int64_t>(after[i].value), kNow);
        } else {
            EXPECT_EQ(after[i].value, before[i].value);
        }
    }
}

TEST_F(GameDataTest, UnreadablePiecesOfTheFinishedListAreSkippedAndTheRestKept) {
    struct Case {
        const char* stored;
        std::vector<int> loaded;
        bool reported;
    };
    // Empty pieces are dropped without a report, while unreadable ones are reported. In "7;8,9"
    // only the comma separates, so "7;8" is a single unreadable piece and 9 is what remains.
    for (const Case& c : {Case{"3,,5,", {3, 5}, false}, Case{",4", {4}, false}, Case{"", {}, false},
                          Case{"7,x,8", {7, 8}, true}, Case{"7;8,9", {9}, true}}) {
        SCOPED_TRACE(c.stored);
        // Without this reset the second and later rows would load nothing, because a load after
        // the first one in a process does nothing.
        GameData::ResetForTesting();
        StoreMarker();
        Prefs::SetString("finished_list", c.stored);
        engine::LogCapture log;
        GameData::IintGame();
        EXPECT_EQ(GameData::finished_list, c.loaded);
        EXPECT_EQ(log.Contains("progress \"finished_list\": cannot read"), c.reported);
    }
}

// Slots are positions on the walls: a bad value must not move the pictures after it.
TEST_F(GameDataTest, DamagedGalleryKeepsEveryReadableSlotInPlace) {
    StoreMarker();
    Prefs::SetInt("gallery_level", 2);
    // The empty piece between the two commas takes no slot, which leaves 11 pieces. The x keeps
    // its place as slot 1, the five -1 fill slots 4 to 8, 12 lands in slot 9 and the last 0 in
    // slot 10.
    Prefs::SetString("gallery_show", "10,x,11,0,,-1,-1,-1,-1,-1,12,0");
    engine::LogCapture log;
    GameBoot::LoadTablesAndProgress();

    std::vector<int> expected(GameData::kSlotCount, -1);
    expected[0] = 10;
    expected[1] = 0;  // unreadable: the default of a level-1 frame 1
    expected[2] = 11;
    expected[3] = 0;
    expected[9] = 12;
    expected[10] = 0;
    expected[11] = 0;  // missing: level 2 is reached, so its first three frames are open
    EXPECT_EQ(GameData::gallery_show, expected);
    EXPECT_TRUE(log.Contains("slot 1 takes its default"));
    EXPECT_TRUE(log.Contains("holds 11 slots instead of 90"));

    GameData::ChangeGalleryShow(89, 10);  // the last frame is addressable again
    EXPECT_EQ(StoredGallery().size(), 90u);
}

TEST_F(GameDataTest, UnreadableCoinsKeepTheDefaultAndAreReported) {
    StoreMarker();
    // The whole text has to be a number: the leading 12 must not be taken as the balance.
    Prefs::SetString("coin", "12x");
    engine::LogCapture log;
    GameData::IintGame();
    EXPECT_EQ(GameData::coin, 100);
    EXPECT_TRUE(log.Contains("progress \"coin\": cannot read \"12x\""));
}

TEST_F(GameDataTest, SpendingBelowZeroIsStoredAsNegativeText) {
    GameData::IintGame();
    // SetCoin adds its argument to the balance and does not replace it: 100 + 200 - 500 = -200,
    // with no stop at zero.
    GameData::SetCoin(200);
    GameData::SetCoin(-500);
    EXPECT_EQ(GameData::coin, -200);
    EXPECT_EQ(Prefs::GetString("coin"), "-200");
}

TEST_F(GameDataTest, CoinAndGalleryChangesTellTheScreens) {
    GameBoot::LoadTablesAndProgress();
    std::vector<ProgressChange> told;
    const int id = ProgressEvents::Subscribe([&](ProgressChange change) {
        told.push_back(change);
        // Listeners may read the income while they are being told. It is 0 at the coin change and
        // 20 at the gallery change, when picture 10 already hangs in slot 0.
        EXPECT_EQ(GameData::gallery_login_income(), GameData::gallery_show[0] == 10 ? 20 : 0);  // already recomputed
    });
    GameData::SetCoin(5);
    GameData::ChangeGalleryShow(0, 10);
    // The listener refers to local variables of this test, so it must be gone before they are.
    ProgressEvents::Unsubscribe(id);
    EXPECT_EQ(told, (std::vector<ProgressChange>{ProgressChange::Coins, ProgressChange::Gallery}));
}

TEST_F(GameDataTest, FinishedPictureIsRecordedOnceAndCreationsAndUnknownPicturesNever) {
    GameData::IintGame();
    GameData::SetFinishList(11);
    GameData::SetFinishList(10);
    EXPECT_EQ(Prefs::GetString("finished_list"), "11,10");

    // A text that the game would not write itself, so that even storing the same list again would
    // be noticed.
    Prefs::SetString("finished_list", "untouched");
    GameData::SetFinishList(11);
    GameData::SetFinishList(-1);
    GameData::SetFinishList(0);  // a name the picture table lacks
    EXPECT_EQ(Prefs::GetString("finished_list"), "untouched");
    EXPECT_EQ(GameData::finished_list, (std::vector<int>{11, 10}));
}

TEST_F(GameDataTest, SignInAdvancesAndClosesAfterTheSeventhDay) {
    struct Case {
        int index_before;
        int date_after;
    };
    // Days 1 and 6 store today's date. On day 7 the index still moves on, to 8, but the date
    // becomes kSignInClosed.
    for (const Case c : {Case{1, kToday}, Case{6, kToday}, Case{7, GameData::kSignInClosed}}) {
        SCOPED_TRACE(c.index_before);
        GameData::ResetForTesting();
        StoreMarker();
        Prefs::SetInt("login_index", c.index_before);
        GameData::IintGame();
        GameData::SetLoginIndex();
        EXPECT_EQ(GameData::login_index, c.index_before + 1);
        EXPECT_EQ(Prefs::GetInt("login_index"), c.index_before + 1);
        EXPECT_EQ(GameData::login_date, c.date_after);
        EXPECT_EQ(Prefs::GetInt("login_date"), c.date_after);
    }
}

TEST_F(GameDataTest, LevelUpOpensTheFirstThreeFramesOfTheNewLevel) {
    // The lowest and the highest level that can still go up. From 9 the new frames are slots 81 to
    // 89, the last ones of the 90.
    for (const int level : {1, 9}) {
        SCOPED_TRACE(level);
        GameData::ResetForTesting();
        StoreMarker();
        Prefs::SetInt("gallery_level", level);
        // The previous pass stored its gallery; without this the next level would start from those
        // slots and not from its defaults.
        Prefs::DeleteKey("gallery_show");
        GameBoot::LoadTablesAndProgress();
        // Hung before the level-up, so the income of 20 checked below shows that opening new
        // frames leaves the earlier slots alone.
        GameData::ChangeGalleryShow(0, 10);
        GameData::GalleryLevelUp();

        const int first = 9 * level;
        EXPECT_EQ(GameData::gallery_level, level + 1);
        EXPECT_EQ(Prefs::GetInt("gallery_level"), level + 1);
        for (int slot = first; slot < first + 9; ++slot)
            EXPECT_EQ(GameData::gallery_show[slot], slot < first + 3 ? 0 : -1);
        EXPECT_EQ(StoredGallery(), GameData::gallery_show);
        EXPECT_EQ(GameData::gallery_login_income(), 20);
    }
}

TEST_F(GameDataTest, LevelUpBeyondTheTopLevelChangesNothing) {
    StoreMarker();
    // Ten levels of nine slots use up all 90, so there are no frames left for another level to
    // open.
    Prefs::SetInt("gallery_level", 10);
    GameData::IintGame();
    const auto slots = GameData::gallery_show;
    engine::LogCapture log;
    GameData::GalleryLevelUp();
    EXPECT_EQ(GameData::gallery_level, 10);
    EXPECT_EQ(GameData::gallery_show, slots);
    EXPECT_EQ(Prefs::GetInt("gallery_level"), 10);
    EXPECT_TRUE(log.Contains("level-up ignored"));
}

TEST_F(GameDataTest, OfflineTimeGrowsOnlyWhileSomethingEarnsOffline) {
    struct Case {
        const char* why;
        int hung;  // picture in slot 0
        int last_run;
        int stored_length;
        int loaded_length;
    };
    // The earning row gives 120 + 3600 = 3720. If nothing earns offline the length becomes 0, and
    // even the 5000 seconds stored earlier are lost. A last run that lies in the future adds
    // nothing and keeps the 120, and a negative stored length counts as 0 before the 60 seconds
    // are added.
    for (const Case& c :
         {Case{"earning", 10, kNow - 3600, 120, 3720}, Case{"nothing hung", 0, kNow - 86400 * 30, 5000, 0},
          Case{"no income row", 12, kNow - 3600, 120, 0}, Case{"clock set back", 10, kNow + 7200, 120, 120},
          Case{"damaged length", 10, kNow - 60, -500, 60}}) {
        SCOPED_TRACE(c.why);
        GameData::ResetForTesting();
        ConfigManager::ResetForTesting();
        StoreMarker();
        std::vector<int> slots = FirstRunGallery();
        slots[0] = c.hung;
        StoreGallery(slots);
        Prefs::SetInt("lougout_time", c.last_run);
        Prefs::SetInt("logout_time_length", c.stored_length);
        GameBoot::LoadTablesAndProgress();
        EXPECT_EQ(GameData::logout_time_length, c.loaded_length);
        EXPECT_EQ(Prefs::GetInt("logout_time_length"), c.loaded_length);
        // Counted time is never counted again, and the mark never moves back.
        EXPECT_EQ(Prefs::GetInt("lougout_time"), std::max(c.last_run, kNow));
    }
}

TEST_F(GameDataTest, EmptyingAFrameRemovesItsIncomeAtOnce) {
    GameBoot::LoadTablesAndProgress();
    GameData::ChangeGalleryShow(0, 10);
    GameData::ChangeGalleryShow(1, 11);
    // Pictures 10 and 11 together earn 20 + 45 online and 10 + 30 offline.
    EXPECT_EQ(GameData::gallery_login_income(), 65);
    EXPECT_EQ(GameData::gallery_logout_income(), 40);

    GameData::ChangeGalleryShow(1, 0);
    EXPECT_EQ(GameData::gallery_login_income(), 20);
    EXPECT_EQ(GameData::gallery_logout_income(), 10);
    // 0 and not -1: the frame is empty but stays open for another picture.
    EXPECT_EQ(StoredGallery()[1], 0);
}

TEST_F(GameDataTest, PictureUnknownToTheTablesStaysHungAndEarnsNothing) {
    GameBoot::LoadTablesAndProgress();
    engine::LogCapture log;
    GameData::ChangeGalleryShow(0, 10);
    // Picture 10 hangs beside the unknown one to show that its income of 20 is still counted when
    // another slot cannot be looked up.
    GameData::ChangeGalleryShow(1, 77);
    EXPECT_EQ(GameData::gallery_login_income(), 20);
    EXPECT_EQ(StoredGallery()[1], 77);
    EXPECT_TRUE(log.Contains("picture 77 is not in Config_Texture"));
}

TEST_F(GameDataTest, SlotOutsideTheGalleryIsRefused) {
    GameData::IintGame();
    engine::LogCapture log;
    // The valid slots are 0 to 89, so these two lie just past either end. The gallery had no key
    // before, and its absence afterwards shows that neither call stored anything.
    GameData::ChangeGalleryShow(90, 10);
    GameData::ChangeGalleryShow(-1, 10);
    EXPECT_FALSE(Prefs::HasKey("gallery_show"));
    EXPECT_EQ(log.Count("does not exist"), 2);
}

TEST_F(GameDataTest, PayingOfflineIncomeRestartsTheOfflineClock) {
    GameData::IintGame();
    GameData::logout_time_length = 900;
    // Moves the clock past the moment of loading, so that the new mark can be told from one taken
    // at kNow.
    engine::WallClock::SetFixedStart(kNow + 50);
    GameData::GetLogoutAward();
    // The fallback of -1 tells a stored 0 from a key that is missing.
    EXPECT_EQ(Prefs::GetInt("logout_time_length", -1), 0);
    EXPECT_EQ(Prefs::GetInt("lougout_time"), kNow + 50);
}

TEST_F(GameDataTest, ToolsAndSwitchesAreStoredAsTheyChange) {
    GameData::IintGame();
    // From the defaults, guns go 5 + 3 - 1 = 7, autos 20 - 1 = 19 and unlocks 1 + 1 = 2. The music
    // switch is flipped twice and ends as a stored 1, while the sound switch is left alone and
    // gets no key.
    GameData::AddGun(3);
    GameData::UseGun();
    GameData::UseAuto();
    GameData::UnlockCount();
    GameData::SetVibrate();
    GameData::SetBgm();
    GameData::SetBgm();
    EXPECT_EQ(Prefs::GetInt("gun"), 7);
    EXPECT_EQ(Prefs::GetInt("auto"), 19);
    EXPECT_EQ(Prefs::GetInt("gallery_unlock_count"), 2);
    EXPECT_EQ(Prefs::GetInt("isVibrate", -1), 0);
    EXPECT_EQ(Prefs::GetInt("isBgm", -1), 1);
    EXPECT_FALSE(Prefs::HasKey("isAudio"));
}

TEST_F(GameDataTest, SwitchesLoadOnlyFromStoredKeys) {
    Prefs::SetInt("isVibrate", 0);
    Prefs::SetInt("isBgm", 1);
    // Set opposite to the stored value, so that only reading the key can turn it on again. The
    // sound switch has no key and keeps the value it had.
    GameData::isBgm = false;
    GameData::GetOption();
    EXPECT_FALSE(GameData::isVibrate);
    EXPECT_TRUE(GameData::isBgm);
    EXPECT_TRUE(GameData::isAudio);
}

TEST_F(GameDataTest, SecondLoadInTheSameProcessDoesNothing) {
    GameData::IintGame();
    GameData::SetCoin(50);
    // Differs from the 150 in memory, so a second load would show up as a balance of 1.
    Prefs::SetString("coin", "1");
    GameData::IintGame();
    EXPECT_EQ(GameData::coin, 150);
}

}  // namespace
