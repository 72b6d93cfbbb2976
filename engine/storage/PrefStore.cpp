#include "engine/storage/PrefStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <system_error>

#include "engine/core/KillPoint.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/FileMove.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using Mode = SqliteDatabase::Mode;

// Runs a statement to completion and resets it, whatever happens.
class Run {
public:
    explicit Run(const SqliteStatement& s) : stmt_(s.get()) {}
    ~Run() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    Run& Bind(int index, const std::string& text) {
        sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Run& Bind(int index, std::int64_t value) {
        sqlite3_bind_int64(stmt_, index, value);
        return *this;
    }
    int Step() { return sqlite3_step(stmt_); }
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_;
};

// A damaged file may still open and read its first page: only a full pass finds the rest.
bool PassesCheck(SqliteDatabase& db, SqliteError& error) {
    SqliteStatement check(db.get(), "PRAGMA quick_check");
    const int rc = check.ok() ? sqlite3_step(check.get()) : SQLITE_ERROR;
    if (rc != SQLITE_ROW) {
        error = db.LastError();
        return false;
    }
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (verdict && std::strcmp(verdict, "ok") == 0) return true;
    std::string said = verdict ? verdict : "no answer";
    std::replace(said.begin(), said.end(), '\n', ' ');
    error = {SQLITE_CORRUPT, "integrity check: " + said};
    return false;
}

fs::path WithSuffix(const fs::path& file, const std::string& suffix) { return fs::path(file.string() + suffix); }

bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// A write-ahead log that holds something: commits that may not be in the file itself yet.
bool HasJournal(const fs::path& file) {
    std::error_code ec;
    const auto size = fs::file_size(WithSuffix(file, "-wal"), ec);
    return !ec && size > 0;
}

}  // namespace

PrefStore::PrefStore(std::unique_ptr<SqliteDatabase> db)
    : db_(std::move(db)),
      set_(db_->get(),
           "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value"),
      get_(db_->get(), "SELECT value, typeof(value) FROM prefs WHERE key = ?1"),
      delete_(db_->get(), "DELETE FROM prefs WHERE key = ?1") {}

std::unique_ptr<PrefStore> PrefStore::Ready(std::unique_ptr<SqliteDatabase> db, SqliteError& error) {
    if (!db->Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value)", error)) return nullptr;
    auto store = std::unique_ptr<PrefStore>(new PrefStore(std::move(db)));
    if (!store->set_.ok() || !store->get_.ok() || !store->delete_.ok()) {
        error = store->db_->LastError();
        return nullptr;
    }
    return store;
}

std::unique_ptr<PrefStore> PrefStore::OpenWritable(const fs::path& file, SqliteError& error) {
    const bool fresh = !Exists(file);
    auto db = SqliteDatabase::Open(file, Mode::ReadWrite, error);
    if (!db) return nullptr;
    if (db->readOnly()) {
        error = {SQLITE_READONLY, "the file cannot be written"};
        return nullptr;
    }
    // WAL with NORMAL sync: a committed write survives the process being killed; only a
    // power cut could lose the last commits, and an fsync per painted cell would be too slow.
    // A store just begun holds nothing yet that a power cut could take: it is laid out without
    // waiting for the disk at each step, which a player's first start would otherwise wait
    // for several times; an unfinished one is damaged, kept aside and begun again next time.
    constexpr const char* kCareful = "PRAGMA synchronous=NORMAL;";
    if (!db->Exec(fresh ? "PRAGMA synchronous=OFF;" : kCareful, error) || !db->Exec("PRAGMA journal_mode=WAL;", error))
        return nullptr;
    if (!PassesCheck(*db, error)) return nullptr;
    auto store = Ready(std::move(db), error);
    if (store && fresh && !store->db_->Exec(kCareful, error)) return nullptr;
    return store;
}

std::unique_ptr<PrefStore> PrefStore::InMemory() {
    SqliteError error;
    auto db = SqliteDatabase::Open({}, Mode::Memory, error);
    auto store = db ? Ready(std::move(db), error) : nullptr;
    if (!store) Log::Error("cannot make a preference store in memory: " + error.Text());
    return store;
}

std::unique_ptr<PrefStore> PrefStore::OpenToRead(const fs::path& file, std::string& error) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        error = "no preference store at " + file.string();
        return nullptr;
    }
    // Without a journal beside it the file holds everything and no one is writing it; read
    // it as unchanging, so that not even lock or journal files appear in the folder.
    const Mode mode = HasJournal(file) ? Mode::ReadOnly : Mode::ReadOnlyUnchanging;
    SqliteError failure;
    auto source = SqliteDatabase::Open(file, mode, failure);
    auto copy = SqliteDatabase::Open({}, Mode::Memory, failure);
    if (source && copy && PassesCheck(*source, failure) && copy->CopyFrom(*source, failure)) {
        if (auto store = Ready(std::move(copy), failure)) return store;
    }
    error = "cannot read the preference store " + file.string() + ": " + failure.Text();
    return nullptr;
}

std::optional<fs::path> PrefStore::MoveAside(const fs::path& file, std::string& why) {
    const auto stamp = static_cast<long long>(std::floor(WallClock::Now()));
    std::string suffix = ".damaged-" + std::to_string(stamp);
    // A name none of the three files has yet: an earlier copy is never replaced.
    for (int n = 2;; ++n) {
        bool taken = false;
        for (const char* extra : {"", "-wal", "-shm"}) taken = taken || Exists(WithSuffix(file, suffix + extra));
        if (!taken) break;
        suffix = ".damaged-" + std::to_string(stamp) + "-" + std::to_string(n);
    }
    const fs::path kept = WithSuffix(file, suffix);
    if (!FileMove::WithoutReplacing(file, kept, why)) return std::nullopt;
    for (const char* extra : {"-wal", "-shm"}) {
        const fs::path from = WithSuffix(file, extra);
        std::string companion;
        if (Exists(from) && !FileMove::WithoutReplacing(from, WithSuffix(kept, extra), companion))
            Log::Error("cannot move " + from.string() + " aside: " + companion);
    }
    return kept;
}

std::unique_ptr<PrefStore> PrefStore::OpenForGame(const fs::path& file, std::string& problem) {
    problem.clear();
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);  // a failure shows when the file will not open
    SqliteError error;
    if (auto store = OpenWritable(file, error)) return store;
    if (error.Damaged()) {
        const std::string damage = error.Text();
        std::string why;
        if (const auto kept = MoveAside(file, why)) {
            if (auto store = OpenWritable(file, error)) {
                Log::Error("preference store " + file.string() + " was damaged (" + damage + "); kept as " +
                           kept->string() + ", starting a fresh store");
                return store;
            }
            problem = "the damaged preference store " + file.string() + " (" + damage + ") was kept as " +
                      kept->string() + ", but a fresh one cannot be made (" + error.Text() + ")";
        } else {
            problem = "the preference store " + file.string() + " is damaged (" + damage +
                      ") and cannot be moved aside (" + why + "), so it stays where it is";
        }
        return InMemory();
    }
    problem = "cannot write the preference store " + file.string() + " (" + error.Text() + ")";
    // A lock held elsewhere would only make the reading wait as long again.
    if (error.code == SQLITE_BUSY || error.code == SQLITE_LOCKED) return InMemory();
    std::string unreadable;
    if (auto copy = OpenToRead(file, unreadable)) {
        problem += "; progress is read from it and kept in memory for this run";
        return copy;
    }
    problem += "; " + unreadable;
    return InMemory();
}

void PrefStore::Written(int rc, const char* what) {
    if (rc == SQLITE_DONE || rc == SQLITE_OK) {
        failing_ = false;
        if (depth_ > 0 && KillPoint::Armed()) KillPoint::Reach(batch_name_ + "/" + std::to_string(++batch_writes_));
        return;
    }
    if (depth_ > 0) batch_failed_ = true;
    if (failing_) return;
    failing_ = true;
    const std::string reason = std::string("preference store ") + what + " failed: " + sqlite3_errmsg(db_->get());
    Log::Error(reason);
    if (tell_) tell_(reason);
}

void PrefStore::SetInt(const std::string& key, std::int64_t value) {
    if (Skipped()) return;
    Run run(set_);
    Written(run.Bind(1, key).Bind(2, value).Step(), "write");
}

void PrefStore::SetString(const std::string& key, const std::string& value) {
    if (Skipped()) return;
    Run run(set_);
    Written(run.Bind(1, key).Bind(2, value).Step(), "write");
}

std::optional<std::int64_t> PrefStore::GetInt(const std::string& key) {
    Run run(get_);
    if (run.Bind(1, key).Step() != SQLITE_ROW) return std::nullopt;
    if (std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(run.get(), 1))) != "integer")
        return std::nullopt;
    return sqlite3_column_int64(run.get(), 0);
}

std::optional<std::string> PrefStore::GetString(const std::string& key) {
    Run run(get_);
    if (run.Bind(1, key).Step() != SQLITE_ROW) return std::nullopt;
    if (std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(run.get(), 1))) != "text")
        return std::nullopt;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(run.get(), 0));
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(run.get(), 0)));
}

bool PrefStore::HasKey(const std::string& key) {
    Run run(get_);
    return run.Bind(1, key).Step() == SQLITE_ROW;
}

void PrefStore::DeleteKey(const std::string& key) {
    if (Skipped()) return;
    Run run(delete_);
    Written(run.Bind(1, key).Step(), "delete");
}

bool PrefStore::RenameKey(const std::string& from, const std::string& to) {
    if (HasKey(to)) return false;
    SqliteStatement rename(db_->get(), "UPDATE prefs SET key = ?2 WHERE key = ?1");
    if (!rename.ok()) return false;
    Run run(rename);
    const int rc = run.Bind(1, from).Bind(2, to).Step();
    Written(rc, "rename");
    return rc == SQLITE_DONE && sqlite3_changes(db_->get()) == 1;
}

void PrefStore::DeleteAll() {
    if (Skipped()) return;
    SqliteError error;
    Written(db_->Exec("DELETE FROM prefs", error) ? SQLITE_OK : error.code, "erase");
}

void PrefStore::Begin(const std::string& name) {
    if (depth_++ > 0) return;
    batch_failed_ = false;
    batch_name_ = name;
    batch_writes_ = 0;
    SqliteError error;
    // IMMEDIATE takes the write lock now, so the commit cannot find the store busy.
    if (!db_->Exec("BEGIN IMMEDIATE", error)) Written(error.code ? error.code : SQLITE_ERROR, "batch start");
}

void PrefStore::Abandon() {
    if (depth_ > 0) batch_failed_ = true;
}

bool PrefStore::End() {
    if (depth_ == 0) return false;
    if (--depth_ > 0) return !batch_failed_;
    if (batch_failed_) {
        Rollback();
        Log::Warning("preference store: \"" + batch_name_ + "\" is not kept, none of its changes are stored");
        return false;
    }
    SqliteError error;
    if (!db_->Exec("COMMIT", error)) {
        Written(error.code ? error.code : SQLITE_ERROR, "commit");
        Rollback();
        return false;
    }
    if (KillPoint::Armed()) KillPoint::Reach(batch_name_ + "/commit");
    return true;
}

// Some failures (a full disk, an I/O error) already end the transaction themselves.
void PrefStore::Rollback() {
    if (sqlite3_get_autocommit(db_->get())) return;
    SqliteError error;
    if (!db_->Exec("ROLLBACK", error))
        Log::Error("preference store: cannot roll back \"" + batch_name_ + "\": " + error.Text());
}

std::vector<Prefs::Entry> PrefStore::All() {
    std::vector<Prefs::Entry> entries;
    SqliteStatement all(db_->get(), "SELECT key, value, typeof(value) FROM prefs ORDER BY key");
    while (all.ok() && sqlite3_step(all.get()) == SQLITE_ROW) {
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(all.get(), 0)));
        const std::string_view type(reinterpret_cast<const char*>(sqlite3_column_text(all.get(), 2)));
        if (type == "integer") {
            entries.push_back({std::move(key), sqlite3_column_int64(all.get(), 1)});
        } else {
            // A text may hold NUL bytes: its length is what SQLite says, not where a NUL falls.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(all.get(), 1));
            const auto bytes = static_cast<size_t>(sqlite3_column_bytes(all.get(), 1));
            entries.push_back({std::move(key), text ? std::string(text, bytes) : std::string()});
        }
    }
    return entries;
}

}  // namespace engine
