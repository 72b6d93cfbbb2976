#include "engine/storage/PrefStore.h"

#include <sqlite3.h>

#include <chrono>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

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
    Run& Bind(int index, int value) {
        sqlite3_bind_int64(stmt_, index, value);
        return *this;
    }
    int Step() { return sqlite3_step(stmt_); }
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_;
};

void Report(sqlite3* db, const char* what, int rc) {
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) Log::Error(std::string("preference store ") + what + " failed: " + sqlite3_errmsg(db));
}

}  // namespace

PrefStore::PrefStore(std::unique_ptr<SqliteDatabase> db)
    : db_(std::move(db)),
      set_(db_->get(), "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value"),
      get_(db_->get(), "SELECT value, typeof(value) FROM prefs WHERE key = ?1"),
      delete_(db_->get(), "DELETE FROM prefs WHERE key = ?1") {}

std::unique_ptr<PrefStore> PrefStore::TryOpen(const fs::path& file, std::string& error) {
    auto db = SqliteDatabase::Open(file, error);
    if (!db) return nullptr;
    // WAL with NORMAL sync: a committed write survives the process being killed; only a
    // power cut could lose the last commits, and an fsync per painted cell would be too slow.
    if (!db->Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", error)) return nullptr;
    if (!db->Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value)", error)) return nullptr;
    SqliteStatement check(db->get(), "PRAGMA quick_check");
    if (!check.ok() || sqlite3_step(check.get()) != SQLITE_ROW ||
        std::string(reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0))) != "ok") {
        error = "integrity check failed";
        return nullptr;
    }
    auto store = std::unique_ptr<PrefStore>(new PrefStore(std::move(db)));
    if (!store->set_.ok() || !store->get_.ok() || !store->delete_.ok()) {
        error = sqlite3_errmsg(store->db_->get());
        return nullptr;
    }
    return store;
}

void PrefStore::MoveAside(const fs::path& file) {
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch()).count();
    const std::string suffix = ".damaged-" + std::to_string(stamp);
    for (const char* extra : {"", "-wal", "-shm"}) {
        const fs::path from = file.string() + extra;
        std::error_code ec;
        if (!fs::exists(from, ec)) continue;
        fs::rename(from, fs::path(file.string() + suffix + extra), ec);
        if (ec) Log::Error("cannot move aside " + from.string() + ": " + ec.message());
    }
    Log::Error("preference store was damaged; kept as " + file.string() + suffix + ", starting a fresh store");
}

std::unique_ptr<PrefStore> PrefStore::Open(const fs::path& file) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    std::string error;
    if (auto store = TryOpen(file, error)) return store;
    Log::Error("cannot open preference store " + file.string() + ": " + error);
    MoveAside(file);
    if (auto store = TryOpen(file, error)) return store;
    Log::Error("cannot create preference store " + file.string() + ": " + error);
    return nullptr;
}

void PrefStore::SetInt(const std::string& key, int value) {
    Run run(set_);
    Report(db_->get(), "write", run.Bind(1, key).Bind(2, value).Step());
}

void PrefStore::SetString(const std::string& key, const std::string& value) {
    Run run(set_);
    Report(db_->get(), "write", run.Bind(1, key).Bind(2, value).Step());
}

std::optional<std::int64_t> PrefStore::GetInt(const std::string& key) {
    Run run(get_);
    if (run.Bind(1, key).Step() != SQLITE_ROW) return std::nullopt;
    if (std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(run.get(), 1))) != "integer") return std::nullopt;
    return sqlite3_column_int64(run.get(), 0);
}

std::optional<std::string> PrefStore::GetString(const std::string& key) {
    Run run(get_);
    if (run.Bind(1, key).Step() != SQLITE_ROW) return std::nullopt;
    if (std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(run.get(), 1))) != "text") return std::nullopt;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(run.get(), 0));
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(run.get(), 0)));
}

bool PrefStore::HasKey(const std::string& key) {
    Run run(get_);
    return run.Bind(1, key).Step() == SQLITE_ROW;
}

void PrefStore::DeleteKey(const std::string& key) {
    Run run(delete_);
    Report(db_->get(), "delete", run.Bind(1, key).Step());
}

void PrefStore::DeleteAll() {
    std::string error;
    if (!db_->Exec("DELETE FROM prefs", error)) Log::Error("preference store erase failed: " + error);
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
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(all.get(), 1));
            entries.push_back({std::move(key), std::string(text ? text : "")});
        }
    }
    return entries;
}

}  // namespace engine
