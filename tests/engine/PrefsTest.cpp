/*
 * Exercises the key-value store behind Prefs as its callers use it: kinds of values, listing and
 * erasing, batches, and what is left after a crash or a damaged file. The tests go through the
 * static Prefs calls, which act on whichever store is open, so a test that swaps or forks closes
 * the store first and opens it again by path. Crashes are real: a child process writes and kills
 * itself, and the parent then reads the file.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <limits>
#include <random>

#include "engine/core/Log.h"
#include "engine/storage/PrefStore.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/PrefsBatch.h"
#include "support/FailingWrites.h"
#include "support/ScopedDataDir.h"

using namespace engine;

namespace {

// Tests can read and write at once, without opening a store themselves, and each gets its own data
// folder.
class PrefsTest : public ::testing::Test {
protected:
    test::ScopedDataDir data;
};

TEST_F(PrefsTest, IntsAndTextsAreSeparateKinds) {
    Prefs::SetInt("gun", 5);
    Prefs::SetString("coin", "-200");
    EXPECT_EQ(Prefs::GetInt("gun"), 5);
    EXPECT_EQ(Prefs::GetString("coin"), "-200");
    EXPECT_EQ(Prefs::GetInt("coin", 7), 7) << "a text entry reads as absent for an int";
    EXPECT_EQ(Prefs::GetString("gun", "x"), "x");
    EXPECT_TRUE(Prefs::HasKey("coin"));
    EXPECT_FALSE(Prefs::HasKey("nothing"));
    // A key holds one value of one kind: storing text under gun replaces the 5, so reading it as
    // an int gives the fallback.
    Prefs::SetString("gun", "now text");
    EXPECT_EQ(Prefs::GetInt("gun", -1), -1);
    Prefs::SetString("empty", "");
    EXPECT_TRUE(Prefs::HasKey("empty")) << "an empty record still marks a picture as opened";
}

TEST_F(PrefsTest, KeysAndValuesAreDataNotSql) {
    const std::string nasty = "x'); DROP TABLE prefs; --";
    Prefs::SetString(nasty, nasty);
    // Needs the table to be there still, so it would fail had the text above been run as SQL.
    Prefs::SetInt("still", 1);
    EXPECT_EQ(Prefs::GetString(nasty), nasty);
    EXPECT_EQ(Prefs::GetInt("still"), 1);
}

TEST_F(PrefsTest, EraseAllAndListEverything) {
    Prefs::SetInt("b", 2);
    Prefs::SetString("a", "one");
    const auto all = Prefs::All();
    ASSERT_EQ(all.size(), 2u);
    // Entries come back sorted by key, not in the order written: b was stored first but is listed
    // second.
    EXPECT_EQ(all[0].key, "a");
    EXPECT_EQ(std::get<std::string>(all[0].value), "one");
    EXPECT_EQ(std::get<std::int64_t>(all[1].value), 2);
    Prefs::DeleteAll();
    EXPECT_TRUE(Prefs::All().empty());
}

TEST_F(PrefsTest, AWriteSurvivesTheProcessBeingKilled) {
    // SQLite connections must not be carried across a fork, so the parent closes its store and the
    // child opens its own.
    Prefs::Close();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Prefs::Open(data.prefsFile());
        Prefs::SetString("coin", "12345");
        Prefs::SetInt("gun", 9);
        raise(SIGKILL);  // no exit handlers, no flush: only what was committed remains
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Makes sure the child was ended by a signal and did not exit in an orderly way, which could
    // have flushed its writes.
    ASSERT_TRUE(WIFSIGNALED(status));
    Prefs::Open(data.prefsFile());
    EXPECT_EQ(Prefs::GetString("coin"), "12345");
    EXPECT_EQ(Prefs::GetInt("gun"), 9);
}

std::string PragmaOfStoreInUse(const char* name) {
    sqlite3_stmt* stmt = nullptr;
    // Asks on the store's own connection, because synchronous belongs to a connection and not to
    // the file; a second connection would report its own setting.
    sqlite3_prepare_v2(Prefs::InUse()->database().get(), (std::string("PRAGMA ") + name).c_str(), -1, &stmt, nullptr);
    std::string value =
        sqlite3_step(stmt) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)) : "no answer";
    // The column text belongs to the statement and goes with it, so it has been copied into value
    // before this call.
    sqlite3_finalize(stmt);
    return value;
}

// A store begun in an empty folder is laid out without waiting for the disk, but is then
// written as carefully as one that was there before.
TEST_F(PrefsTest, AStoreBegunFreshIsWrittenLikeAnOldOne) {
    // The order matters: the first round deletes the files and begins a store, and the second
    // opens that same store as an existing one.
    for (const bool fresh : {true, false}) {
        Prefs::Close();
        if (fresh)
            for (const char* extra : {"", "-wal", "-shm"}) std::filesystem::remove(data.prefsFile().string() + extra);
        Prefs::Open(data.prefsFile());
        EXPECT_EQ(PragmaOfStoreInUse("synchronous"), "1") << (fresh ? "fresh" : "existing") << ": NORMAL";
        EXPECT_EQ(PragmaOfStoreInUse("journal_mode"), "wal") << (fresh ? "fresh" : "existing");
        Prefs::SetInt("kept", 3);
    }
    EXPECT_EQ(Prefs::GetInt("kept"), 3);
}

TEST_F(PrefsTest, IntsAreStoredAndReadWholeIn64Bits) {
    // The values around 32 bits show any narrowing: cut to a signed 32-bit int, 4294967295 would
    // read as -1 and 2147483648 as -2147483648.
    for (const std::int64_t value :
         {std::int64_t{4294967295}, std::int64_t{2147483648}, std::int64_t{-1},
          std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min()}) {
        Prefs::SetInt("gun", value);
        EXPECT_EQ(Prefs::GetInt("gun"), value);
    }
}

TEST_F(PrefsTest, ABatchIsCommittedWholeAtItsEndAndItsReadsSeeItsWrites) {
    Prefs::SetString("coin", "500");
    {
        // Nothing calls Commit on this batch; leaving the block is what commits it.
        PrefsBatch batch("purchase");
        Prefs::SetString("coin", "200");
        Prefs::SetInt("gallery_unlock_count", 2);
        EXPECT_EQ(Prefs::GetString("coin"), "200");
        {
            PrefsBatch inner("inner");  // joins the outer one
            Prefs::SetString("gallery_show", "0,0,0,0");
            // Returns true although the outer batch is still open; the inner writes reach the file
            // together with the outer ones.
            EXPECT_TRUE(inner.Commit());
        }
        EXPECT_EQ(Prefs::GetString("gallery_show"), "0,0,0,0");
    }
    EXPECT_EQ(Prefs::GetString("coin"), "200");
    EXPECT_EQ(Prefs::GetInt("gallery_unlock_count"), 2);
    EXPECT_EQ(Prefs::GetString("gallery_show"), "0,0,0,0");
}

TEST_F(PrefsTest, ABatchWithAFailedWriteOrAbandonedKeepsNoneOfIt) {
    Prefs::SetString("coin", "500");
    Prefs::SetInt("gun", 1);
    for (int failing = 1; failing <= 3; ++failing) {
        SCOPED_TRACE("failing from write " + std::to_string(failing));
        // Declared before the batch and so destroyed after it: writes still fail while the batch
        // is being wound up, and work again once the round is over.
        test::FailingWrites full(failing);
        PrefsBatch batch("purchase");
        Prefs::SetString("coin", "200");
        Prefs::SetInt("gun", 2);
        // Rounds 1 and 2 end with a Commit that reports failure, round 3 by giving up on purpose.
        // In all three the old values must be back at once, while the batch object still exists.
        if (failing == 3) batch.Abandon();
        else EXPECT_FALSE(batch.Commit());
        EXPECT_EQ(Prefs::GetString("coin"), "500");
        EXPECT_EQ(Prefs::GetInt("gun"), 1);
    }
    {
        PrefsBatch batch("purchase");
        Prefs::SetString("coin", "200");
        EXPECT_TRUE(batch.Commit()) << "a store that works again keeps the next batch";
    }
    EXPECT_EQ(Prefs::GetString("coin"), "200");
}

// In the middle of a batch the file holds none of it, however the process ends.
TEST_F(PrefsTest, AProcessKilledInsideABatchLeavesNoneOfIt) {
    Prefs::SetString("coin", "500");
    Prefs::Close();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Prefs::Open(data.prefsFile());
        // SIGKILL runs no destructors, so this batch never reaches the commit at the end of its
        // scope.
        PrefsBatch batch("purchase");
        Prefs::SetString("coin", "200");
        Prefs::SetInt("gallery_unlock_count", 2);
        raise(SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    Prefs::Open(data.prefsFile());
    EXPECT_EQ(Prefs::GetString("coin"), "500");
    // The key was new in the batch, so it must be absent altogether, not merely back at an older
    // value.
    EXPECT_FALSE(Prefs::HasKey("gallery_unlock_count"));
}

TEST_F(PrefsTest, ADamagedFileIsKeptAsideAndAFreshStoreBegins) {
    Prefs::Close();
    {
        // Opening for output empties the old file, so all that remains is 8192 pseudo-random
        // bytes, the same on each run because the seed is fixed.
        std::ofstream junk(data.prefsFile(), std::ios::binary);
        std::mt19937 bytes(7);
        for (int i = 0; i < 8192; ++i) junk.put(static_cast<char>(bytes()));
    }
    LogCapture log;
    Prefs::Open(data.prefsFile());
    EXPECT_FALSE(Prefs::HasKey("coin"));
    // The replacement store has to take writes straight away, without being opened again.
    Prefs::SetInt("gun", 3);
    EXPECT_EQ(Prefs::GetInt("gun"), 3);
    EXPECT_TRUE(log.Contains("damaged"));
    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(data.path()))
        if (entry.path().filename().string().find("prefs.db.damaged-") == 0) ++kept;
    EXPECT_EQ(kept, 1) << "the damaged file is moved aside, never deleted";
}

}  // namespace
