/*
 * Writes bad values into the preference store and moves the clock about, then checks that the
 * loaded progress stays within its ranges and that offline time is counted once. The tests share
 * one pattern: fill the store, pin the clock, call Load, then read the static GameData fields.
 * Load drops what is in memory first, so a value seen afterwards has come through the store as it
 * would at the next start. The store lives in the fixture's own data folder, and teardown clears
 * the static state and the pinned clock.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Time.h"
#include "engine/storage/PrefStore.h"
#include "engine/storage/Prefs.h"
#include "game/config/ConfigManager.h"
#include "game/core/GameBoot.h"
#include "game/core/GameData.h"
#include "game/home/LogoutIncomePanel.h"
#include "support/ScopedDataDir.h"

namespace {

using engine::Prefs;

constexpr int64_t kNow = 1700000000;
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
// Fixture picture 10 earns 10 coins a minute offline.
const std::string kOneEarningFrame = "10,0,0" + [] {
    std::string rest;
    // Counting starts at 3 because three slots are already written, which makes exactly kSlotCount
    // entries: one picture, two open but empty frames, and -1 for the others.
    for (int i = 3; i < GameData::kSlotCount; ++i) rest += ",-1";
    return rest;
}();

// A store that the player (or a damaged disk) may have edited, and a clock the player may
// have set anywhere: what the game reads from them must stay sound.
class UntrustedProgressTest : public ::testing::Test {
protected:
    // Leaves the tables and the progress unloaded: a test first puts its values in the store and
    // then calls Load, so nothing read earlier can hide them.
    void SetUp() override {
        engine::Paths::SetAssets(std::filesystem::path(TESTS_DIR) / "game/core/fixtures");
        Clock(kNow);
        NewProcess();
    }
    void TearDown() override {
        GameData::ResetForTesting();
        ConfigManager::ResetForTesting();
        engine::WallClock::UseSystem();
    }

    // A double holds whole numbers exactly up to 2^53, far above the latest instant used here
    // (about 4.1 billion), so no second is lost in the cast.
    static void Clock(int64_t unixSeconds) { engine::WallClock::SetFixedStart(static_cast<double>(unixSeconds)); }
    // Clears only the static state in memory. The store keeps its contents, which is what lets
    // several Load calls stand for several runs of the game on one device.
    static void NewProcess() {
        ConfigManager::ResetForTesting();
        GameData::ResetForTesting();
    }
    static void Load() {
        NewProcess();
        GameBoot::LoadTablesAndProgress();
    }
    // Raw SQL, for the kinds of value the game itself never writes.
    static void StoreRaw(const std::string& key, const std::string& sqlValue) {
        // The value goes into the statement as an SQL literal, so the caller picks its storage
        // type: '5' in quotes is text, 5 an integer, x'00ff' a blob, and NULL stays NULL. The
        // typed setters of Prefs would not allow that choice. Both arguments must be valid inside
        // the statement, since nothing is escaped.
        engine::SqliteError error;
        const std::string sql = "INSERT OR REPLACE INTO prefs(key, value) VALUES('" + key + "', " + sqlValue + ")";
        ASSERT_TRUE(Prefs::InUse()->database().Exec(sql.c_str(), error)) << error.Text();
    }

    test::ScopedDataDir data_;
};

// Every key the progress reads, with every kind of nonsense in it. Loading and then playing
// on must give sound values (checked here) and no undefined behaviour (the sanitizer build
// runs this with UBSan halting on the first report).
TEST_F(UntrustedProgressTest, EveryKeyWithAWrongOrOutOfRangeValueLoadsAsASoundOne) {
    const std::vector<std::string> keys{"coin",
                                        "gun",
                                        "auto",
                                        "finished_list",
                                        "login_date",
                                        "login_index",
                                        "gallery_level",
                                        "gallery_unlock_count",
                                        "gallery_show",
                                        "lougout_time",
                                        "logout_time_length",
                                        "isVibrate",
                                        "isBgm",
                                        "isAudio",
                                        "teach",
                                        "20200309A"};
    // Covers text that is no number, empty text, the 64-bit limits and one number beyond them,
    // both sides of the signed 32-bit limit, the unsigned 32-bit maximum, a fraction, a blob and
    // NULL. The last one is a list with a word, an empty piece and an entry too big for 32 bits.
    // Both text and integer forms appear because the store can hold either under the same key.
    const std::vector<std::string> values{"'x'",
                                          "''",
                                          "'-5'",
                                          "'9223372036854775807'",
                                          "'-9223372036854775808'",
                                          "'99999999999999999999'",
                                          "-1",
                                          "0",
                                          "2147483647",
                                          "2147483648",
                                          "4294967295",
                                          "9223372036854775807",
                                          "-9223372036854775808",
                                          "1.5",
                                          "x'00ff'",
                                          "NULL",
                                          "'1,-7,x,,99999999999,-2147483648'"};
    for (const std::string& key : keys) {
        for (const std::string& value : values) {
            SCOPED_TRACE(key + " = " + value);
            // Each pair starts from an emptied store plus three sound entries, so just one key is
            // wrong at a time. StoreRaw has to come after them, because the key under test may be
            // one of the three. The hour-old time gives the offline claim further down something
            // to count.
            Prefs::DeleteAll();
            Prefs::SetInt("20200309A", 0);
            Prefs::SetString("gallery_show", kOneEarningFrame);
            Prefs::SetInt("lougout_time", kNow - 3600);
            StoreRaw(key, value);
            Load();
            GameData::GetOption();

            EXPECT_GE(GameData::coin, 0);
            EXPECT_GE(GameData::gun_count, 0);
            EXPECT_GE(GameData::auto_count, 0);
            for (int id : GameData::finished_list) EXPECT_GT(id, 0);
            EXPECT_GE(GameData::login_date, 0);
            EXPECT_LE(GameData::login_date, GameData::kSignInClosed);
            EXPECT_GE(GameData::login_index, 1);
            EXPECT_LE(GameData::login_index, 8);
            EXPECT_GE(GameData::gallery_level, 1);
            EXPECT_LE(GameData::gallery_level, GameData::kGalleryLevels);
            EXPECT_GE(GameData::gallery_unlock_count, 1);
            // An assertion rather than an expectation: the play steps below work on the gallery,
            // so a list of the wrong length ends the test here.
            ASSERT_EQ(GameData::gallery_show.size(), static_cast<size_t>(GameData::kSlotCount));
            for (int slot : GameData::gallery_show) EXPECT_GE(slot, -1);
            EXPECT_GE(GameData::lougout_time, 0);
            EXPECT_GE(GameData::logout_time_length, 0);

            // Playing on from there: rewards, spending, tools, sign-in, gallery, offline claim.
            GameData::SetCoin(kMax);
            // SetCoin takes a change, not a new total. The balance was at least 0, so adding kMax
            // already brings it to kMax, and another 1000 would overflow a plain 64-bit sum.
            GameData::SetCoin(1000);
            EXPECT_EQ(GameData::coin, kMax) << "a reward on top of the most coins keeps the most";
            GameData::SetCoin(-1);
            GameData::AddGun(kMax);
            GameData::AddAuto(3);
            GameData::UseGun();
            GameData::SetLoginIndex();
            EXPECT_LE(GameData::login_index, 8);
            GameData::GalleryLevelUp();
            // Brings the offline length up to date before it is turned into coins. The claim then
            // follows in two steps: the coins are added, and GetLogoutAward sets the length back
            // to 0 so that the same span can't pay again.
            GameData::RefreshLogoutTime();
            const int64_t offline =
                LogoutIncomePanel::CoinsFor(GameData::logout_time_length, GameData::gallery_logout_income());
            EXPECT_GE(offline, 0);
            GameData::SetCoin(offline);
            GameData::GetLogoutAward();
            EXPECT_EQ(GameData::logout_time_length, 0);
        }
    }
}

// Would fail if a value passed through a 32-bit type on its way in or out: the stored tool count
// 4294967295 would come back as -1, and adding one to it as unsigned would give 0 instead of
// 4294967296.
TEST_F(UntrustedProgressTest, NumbersBeyondThirtyTwoBitsReadBackWhole) {
    Prefs::SetInt("20200309A", 0);
    Prefs::SetInt("gun", 4294967295);
    Prefs::SetInt("auto", 1LL << 40);
    Prefs::SetString("coin", "9223372036854775000");
    Prefs::SetInt("lougout_time", 4102444800);  // 2100-01-01
    Clock(4102444800 + 600);
    Load();
    EXPECT_EQ(GameData::gun_count, 4294967295);
    EXPECT_EQ(GameData::auto_count, 1LL << 40);
    EXPECT_EQ(GameData::coin, 9223372036854775000);
    // The balance is 807 below the 64-bit maximum, so adding 10000 has to stop at the maximum, in
    // memory and in the store alike.
    GameData::SetCoin(10000);
    EXPECT_EQ(GameData::coin, kMax);
    EXPECT_EQ(Prefs::GetString("coin"), "9223372036854775807");
    GameData::AddGun(1);
    EXPECT_EQ(Prefs::GetInt("gun"), 4294967296);
    // Loading moves the stored time forward to the pinned clock, 600 seconds after the value
    // written above, and saves it as well.
    EXPECT_EQ(GameData::lougout_time, 4102444800 + 600);
    EXPECT_EQ(Prefs::GetInt("lougout_time"), 4102444800 + 600);
}

TEST_F(UntrustedProgressTest, OutOfRangeValuesReadAsTheNearestSoundOneWithALogLine) {
    // The reader is a function because the field must be looked at after Load, not while the table
    // is built. 4294967295 for login_date shows why the range check has to see all 64 bits: cut to
    // 32 it would be -1 and end up at 0 instead of the upper limit. An unusable lougout_time
    // becomes the current time, so no offline time is counted from it.
    const struct {
        const char* key;
        std::string sqlValue;
        std::function<int64_t()> read;
        int64_t sound;
    } cases[] = {
        {"coin", "'-5'", [] { return GameData::coin; }, 0},
        {"gun", "-3", [] { return GameData::gun_count; }, 0},
        {"auto", "-9223372036854775808", [] { return GameData::auto_count; }, 0},
        {"login_index", "2147483647", [] { return int64_t{GameData::login_index}; }, 8},
        {"login_index", "0", [] { return int64_t{GameData::login_index}; }, 1},
        {"login_date", "4294967295", [] { return int64_t{GameData::login_date}; }, GameData::kSignInClosed},
        {"gallery_level", "11", [] { return int64_t{GameData::gallery_level}; }, 10},
        {"gallery_level", "-4294967295", [] { return int64_t{GameData::gallery_level}; }, 1},
        {"gallery_unlock_count", "0", [] { return int64_t{GameData::gallery_unlock_count}; }, 1},
        {"logout_time_length", "-1", [] { return GameData::logout_time_length; }, 0},
        {"lougout_time", "-9223372036854775808", [] { return GameData::lougout_time; }, kNow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.sqlValue);
        Prefs::DeleteAll();
        Prefs::SetInt("20200309A", 0);
        StoreRaw(c.key, c.sqlValue);
        // Capturing starts after the store is filled and just before Load, so the line looked for
        // comes from reading this case's value.
        engine::LogCapture log;
        Load();
        EXPECT_EQ(c.read(), c.sound);
        EXPECT_TRUE(log.Contains(std::string("progress \"") + c.key + "\"")) << "the log says what was read instead";
    }
}

// The clock is the player's. Each case is a series of runs; a run starts at `start` (its
// offline time is checked then), plays `played` seconds with the income tick marking the
// running time every 6 s, and may claim the offline income before it ends.
TEST_F(UntrustedProgressTest, OfflineTimeIsNeverCountedTwiceWhateverTheClockDoes) {
    struct Run {
        int64_t start;
        int64_t played;
        int64_t offline;  // logout_time_length found at the start
        bool claim;
    };
    constexpr int64_t kHour = 3600, kDay = 86400;
    constexpr int64_t k2038 = 2147483647;  // the last second 32 bits hold
    constexpr int64_t k2100 = 4102444800;
    // The expected lengths follow from a stored mark that only moves forward. In "across 2038" the
    // first run ends at k2038 - 940, so starting at k2038 + 1000 finds 1940 seconds; that run
    // plays on to k2038 + 1060, which leaves kDay - 1060 for the next. In "set back a day" the
    // second run ends 50400 seconds before kNow and doesn't touch the mark at kNow + 600, so the
    // third run finds 22 hours. Unclaimed time adds up: one hour and then two more make three.
    const struct {
        const char* why;
        std::vector<Run> runs;
    } cases[] = {
        {"an hour away", {{kNow, 60, 0, false}, {kNow + 60 + kHour, 0, kHour, true}}},
        {"away twice, claimed once",
         {{kNow, 6, 0, false}, {kNow + 6 + kHour, 0, kHour, false}, {kNow + 6 + 3 * kHour, 0, 3 * kHour, true}}},
        {"set back a day and forward again",
         {{kNow, 600, 0, true},
          {kNow - kDay, 10 * kHour, 0, true},  // behind the last run: nothing, and no negative span
          {kNow + 600 + 22 * kHour, 0, 22 * kHour, true}}},
        {"set back, then claimed, then forward",
         {{kNow, 6, 0, false},
          {kNow - kHour, 0, 0, true},
          {kNow + 6 + kHour, 0, kHour, true},
          {kNow + 6 + kHour, 0, 0, true}}},
        {"a run killed before its first tick",
         {{kNow, 6, 0, false}, {kNow + 6 + kHour, 0, kHour, false}, {kNow + 6 + kHour + 10, 0, kHour + 10, false}}},
        {"from 1970 to 2038", {{0, 0, 0, true}, {2147483600, 0, 2147483600, true}}},
        {"across 2038",
         {{k2038 - 1000, 60, 0, false}, {k2038 + 1000, 60, 1940, true}, {k2038 + kDay, 0, kDay - 1000 - 60, true}}},
        {"in 2100", {{k2100, 6, 0, false}, {k2100 + kHour, 0, kHour - 6, true}}},
        {"2100, then back to today", {{k2100, 0, 0, true}, {kNow, kHour, 0, true}, {kNow + kDay, 0, 0, true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Emptied once per case and not per run: the runs of a case must find the mark and the
        // unclaimed length that the earlier ones stored.
        Prefs::DeleteAll();
        Prefs::SetInt("20200309A", 0);
        Prefs::SetString("gallery_show", kOneEarningFrame);
        for (size_t i = 0; i < c.runs.size(); ++i) {
            const Run& run = c.runs[i];
            SCOPED_TRACE("run " + std::to_string(i + 1));
            Clock(run.start);
            Load();
            EXPECT_EQ(GameData::logout_time_length, run.offline);
            EXPECT_GE(GameData::logout_time_length, 0);
            // Claimed before the ticks, so the length is 0 while the run plays. Without a claim it
            // stays in the store and the next run's expected length includes it.
            if (run.claim) GameData::GetLogoutAward();
            // A run of 60 seconds gets ten ticks. With 0 played there are none, and the mark stays
            // where Load put it, as for a game killed at once.
            for (int64_t t = 6; t <= run.played; t += 6) {
                Clock(run.start + t);
                GameData::RefreshLogoutTime();
            }
        }
    }
}

}  // namespace
