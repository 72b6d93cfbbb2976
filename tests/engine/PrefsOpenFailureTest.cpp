/*
 * Checks what the preference store does when its file cannot be opened normally: damaged, locked
 * by another process, in a folder without write rights, or on a full disk. Each case builds a
 * healthy store, spoils it or its surroundings, and uses it in a forked child, since a limit on
 * file size or a dropped user cannot be confined to part of a process. The child sends a Report
 * back through a pipe, and the parent then compares the files on disk with the bytes taken before.
 * Two more tests cover the naming of kept copies and opening only to read.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/storage/PrefStore.h"
#include "engine/storage/Prefs.h"
#include "support/ScopedDataDir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A file that cannot be opened yields an empty string, not an error.
std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<fs::path> KeptCopies(const fs::path& dir) {
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // A moved store may bring its -wal and -shm side files along; they are skipped so that the
        // count is one per store.
        if (name.rfind("prefs.db.damaged-", 0) == 0 && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos)
            kept.push_back(entry.path());
    }
    return kept;
}

// A healthy store spread over several pages, holding the player's coins.
void MakeStore(const fs::path& file) {
    Prefs::Open(file);
    Prefs::SetString("coin", "12345");
    // The values alone come to 300 x 40 = 12000 bytes, so the file reaches well past the stretch
    // that Corrupt overwrites.
    for (int i = 0; i < 300; ++i) Prefs::SetString("Animals/animal_" + std::to_string(i), std::string(40, 'x'));
    // Closing the last connection makes SQLite fold its write-ahead log into the main file, the
    // one the tests damage and compare.
    Prefs::Close();
}

void Overwrite(const fs::path& file, std::streamoff at, int count, unsigned seed) {
    // Opening for both reading and writing keeps the existing contents, but fails if there is no
    // file; that is why NotADatabase creates one first.
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(at);
    std::mt19937 bytes(seed);
    for (int i = 0; i < count; ++i) f.put(static_cast<char>(bytes()));
}

// Bytes 4104 to 6103 are replaced. The file still begins like a sound database, so the damage
// shows only when the pages behind the header are read.
void Corrupt(const fs::path& file) { Overwrite(file, 4096 + 8, 2000, 3); }  // the table's pages, header kept

void NotADatabase(const fs::path& file) {
    fs::remove(file);
    std::ofstream(file, std::ios::binary).put('x');
    Overwrite(file, 0, 8192, 7);
}

// What the run in the other process found.
struct Report {
    bool saving = false;
    char coin[16] = {};
    int gunAfterWrite = 0;
    int told = 0;
    int storeLogLines = 0;
};

enum class Limit { None, FullDisk, ReadOnlyFolder, LockedElsewhere };

// The folder becomes read-only for this process: as root, rights are only enforced on
// another user.
void LoseWriteRights(const fs::path& dir) {
    // The group is changed first, because after setuid the process no longer has the right to do
    // so. Neither can be undone, so this may run only in the child. Exit code 90 makes the
    // parent's check of the exit status fail.
    if (::geteuid() == 0) {
        const passwd* nobody = ::getpwnam("nobody");
        const uid_t uid = nobody ? nobody->pw_uid : 65534;
        const gid_t gid = nobody ? nobody->pw_gid : 65534;
        if (::setgid(gid) != 0 || ::setuid(uid) != 0) _exit(90);
    } else {
        ::chmod(dir.c_str(), 0555);
    }
}

// Another process holds the store's lock until the returned pipe is closed.
struct LockHolder {
    // Stays -1 when no holder was started, which is how the test knows there is nothing to
    // release.
    pid_t pid = -1;
    int release = -1;
};

LockHolder HoldLock(const fs::path& file) {
    int ready[2], release[2];
    if (::pipe(ready) != 0 || ::pipe(release) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        ::close(ready[0]);
        ::close(release[1]);
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        // In exclusive locking mode SQLite keeps the lock after COMMIT, so the insert is there to
        // take it and the process then just has to stay alive.
        const int rc = sqlite3_exec(
            db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; INSERT INTO prefs VALUES('held', 1); COMMIT;", nullptr,
            nullptr, nullptr);
        const char ok = rc == SQLITE_OK ? 'y' : 'n';
        if (::write(ready[1], &ok, 1) != 1) _exit(1);
        char c;
        // read returns 0 once every copy of the pipe's write end is closed. The child closed its
        // own copy above; had it not, it would wait forever.
        while (::read(release[0], &c, 1) > 0) {
        }
        // Leaves without closing the database, so the inserted row is not folded into the main
        // file, which the test compares byte for byte.
        _exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    char ok = 'n';
    // Blocks until the child has tried for the lock; without this wait the store could be opened
    // before the lock is held. If the child dies early, nothing is read and ok stays 'n'.
    EXPECT_EQ(::read(ready[0], &ok, 1), 1);
    EXPECT_EQ(ok, 'y') << "the other process could not take the lock";
    ::close(ready[0]);
    return {pid, release[1]};
}

// Runs the store as a game would (open, then many reads and writes) in a child process
// under the limit, and says what it saw.
Report OpenInChild(const fs::path& file, Limit limit) {
    int pipe[2];
    if (::pipe(pipe) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        ::close(pipe[0]);
        if (limit == Limit::FullDisk) {
            ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of killing
            // The size limit applies to files and not to pipes, so the report still gets through.
            const rlimit none{0, 0};
            ::setrlimit(RLIMIT_FSIZE, &none);
        }
        if (limit == Limit::ReadOnlyFolder) LoseWriteRights(file.parent_path());
        Report r;
        LogCapture log;
        // The log capture and this listener are in place before Open, so a failure during opening
        // is noticed too.
        Prefs::OnCannotSave([&](const std::string&) { ++r.told; });
        Prefs::Open(file);
        // Twenty rounds on a failing store, so that a warning or log line repeated per use would
        // push the counts above one.
        for (int i = 0; i < 20; ++i) {
            Prefs::SetInt("gun", 9);
            Prefs::GetString("coin");
        }
        r.saving = Prefs::Saving();
        // The last byte is left alone and is zero from the initialiser, so the text is terminated
        // even if it is cut.
        std::strncpy(r.coin, Prefs::GetString("coin").c_str(), sizeof r.coin - 1);
        r.gunAfterWrite = Prefs::GetInt("gun");
        r.storeLogLines = log.Count("preference store");
        if (::write(pipe[1], &r, sizeof r) != sizeof r) _exit(1);
        _exit(0);
    }
    ::close(pipe[1]);
    Report r;
    EXPECT_EQ(::read(pipe[0], &r, sizeof r), static_cast<ssize_t>(sizeof r));
    ::close(pipe[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return r;
}

enum class After { Untouched, KeptAside };

struct Case {
    const char* name;
    // Null means the store stays healthy and only the surroundings fail.
    void (*damage)(const fs::path&);
    Limit limit;
    After after;
    bool freshStoreSaves;  // a new store took the damaged one's place and keeps changes
    const char* coinSeen;  // what the run reads of the player's coins
};

TEST(PrefsOpenFailureTest, OnlyDamageMovesTheStoreAsideAndEveryOtherFailureLeavesItInPlace) {
    // With a full disk a damaged store can still be renamed, as that writes no file data, but the
    // new store cannot be written: kept aside, yet not saving. In a read-only folder even the
    // rename fails, so the file stays. Sound stores are still read under both limits, which is why
    // coins show there but not behind a lock.
    const Case cases[] = {
        {"corrupt", Corrupt, Limit::None, After::KeptAside, true, ""},
        {"not a database", NotADatabase, Limit::None, After::KeptAside, true, ""},
        {"locked by another process", nullptr, Limit::LockedElsewhere, After::Untouched, false, ""},
        {"read-only folder", nullptr, Limit::ReadOnlyFolder, After::Untouched, false, "12345"},
        {"full disk", nullptr, Limit::FullDisk, After::Untouched, false, "12345"},
        {"damaged on a full disk", NotADatabase, Limit::FullDisk, After::KeptAside, false, ""},
        {"damaged in a read-only folder", NotADatabase, Limit::ReadOnlyFolder, After::Untouched, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScopedDataDir data;
        const fs::path file = data.prefsFile();
        Prefs::Close();
        MakeStore(file);
        if (c.damage) c.damage(file);
        // Taken after the damage and before the lock holder starts, so it is the state the run
        // must preserve.
        const std::string before = Bytes(file);
        LockHolder holder;
        if (c.limit == Limit::LockedElsewhere) holder = HoldLock(file);

        const Report seen = OpenInChild(file, c.limit);

        if (holder.pid > 0) {
            ::close(holder.release);
            // The pipe has to be closed first, since the holder exits only then. Waiting for it
            // ensures the lock is gone before the file is reopened below.
            waitpid(holder.pid, nullptr, 0);
        }
        ::chmod(data.path().c_str(), 0755);
        EXPECT_EQ(seen.saving, c.freshStoreSaves);
        EXPECT_EQ(seen.told, c.freshStoreSaves ? 0 : 1) << "the player hears once that progress is not kept";
        EXPECT_EQ(seen.storeLogLines, 1) << "one line says what happened, however often the store is used";
        EXPECT_EQ(seen.gunAfterWrite, 9) << "the run goes on, keeping its changes at least in memory";
        EXPECT_STREQ(seen.coin, c.coinSeen);

        const auto kept = KeptCopies(data.path());
        if (c.after == After::KeptAside) {
            ASSERT_EQ(kept.size(), 1u) << "moved aside once";
            EXPECT_TRUE(Bytes(kept[0]) == before) << "the kept copy is the damaged file as it was";
        } else {
            EXPECT_TRUE(kept.empty());
            EXPECT_TRUE(Bytes(file) == before) << "the store is left exactly as it was";
        }
        // Comes after the byte comparison because opening the store may itself change files.
        if (c.after == After::Untouched && !c.damage) {
            Prefs::Open(file);
            EXPECT_EQ(Prefs::GetString("coin"), "12345");
            EXPECT_FALSE(Prefs::HasKey("gun")) << "nothing of the run reached the file";
        }
    }
}

TEST(PrefsOpenFailureTest, AKeptCopyIsNeverReplaced) {
    test::ScopedDataDir data;
    const fs::path file = data.prefsFile();
    Prefs::Close();
    // The clock stands at 1700000000, so a copy from this second would have this name.
    const fs::path earlier = data.path() / "prefs.db.damaged-1700000000";
    std::ofstream(earlier) << "an earlier copy";
    NotADatabase(file);
    const std::string damaged = Bytes(file);
    Prefs::Open(file);
    Prefs::SetInt("gun", 3);
    EXPECT_TRUE(Prefs::Saving());
    EXPECT_EQ(Bytes(earlier), "an earlier copy");
    // The name for this second was already taken, so the new copy gets the suffix -2 and the
    // earlier one keeps its contents.
    EXPECT_TRUE(Bytes(data.path() / "prefs.db.damaged-1700000000-2") == damaged);
}

TEST(PrefsOpenFailureTest, ReadingForInspectionChangesNothing) {
    struct Look {
        const char* name;
        void (*damage)(const fs::path&);
        bool readable;
    };
    for (const Look& look : {Look{"healthy", nullptr, true}, Look{"corrupt", Corrupt, false},
                             Look{"not a database", NotADatabase, false}}) {
        SCOPED_TRACE(look.name);
        test::ScopedDataDir data;
        Prefs::Close();
        MakeStore(data.prefsFile());
        if (look.damage) look.damage(data.prefsFile());
        // Removed so that the listing below can demand that prefs.db is the only file in the
        // folder.
        fs::remove(data.path() / "log.txt");
        const std::string before = Bytes(data.prefsFile());
        std::string error;
        const auto store = PrefStore::OpenToRead(data.prefsFile(), error);
        EXPECT_EQ(store != nullptr, look.readable) << error;
        if (store) EXPECT_EQ(store->GetString("coin"), "12345");
        else EXPECT_NE(error.find("cannot read the preference store"), std::string::npos) << error;
        std::vector<std::string> files;
        // The store opened for reading is still open here, so side files it made would be seen.
        for (const auto& e : fs::directory_iterator(data.path())) files.push_back(e.path().filename().string());
        EXPECT_EQ(files, std::vector<std::string>{"prefs.db"}) << "no journal, lock or copy appears";
        EXPECT_TRUE(Bytes(data.prefsFile()) == before);
    }
    std::string error;
    EXPECT_EQ(PrefStore::OpenToRead("/nonexistent/folder/prefs.db", error), nullptr);
    EXPECT_NE(error.find("no preference store at /nonexistent/folder/prefs.db"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists("/nonexistent/folder"));
}

}  // namespace
