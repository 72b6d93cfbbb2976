#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/Prefs.h"
#include "engine/storage/SqliteDatabase.h"

namespace engine {

// One open store with its prepared statements; Prefs holds the current one.
class PrefStore {
public:
    // --- opening
    // The store a run of the game works on. A file that can be written is used as it is. A
    // damaged file (corrupt, or not a database) is moved aside under a name no other file
    // has, and a fresh store begins in its place. Any other failure (a lock held elsewhere,
    // missing rights, a full disk) leaves the file untouched: the run goes on with a copy of
    // it in memory, or an empty store when it cannot even be read, and `problem` says why.
    static std::unique_ptr<PrefStore> OpenForGame(const std::filesystem::path& file, std::string& problem);
    // A copy in memory of what the file holds, read without changing anything on disk;
    // nullptr with the reason when the file is missing, locked, unreadable or damaged.
    static std::unique_ptr<PrefStore> OpenToRead(const std::filesystem::path& file, std::string& error);
    static std::unique_ptr<PrefStore> InMemory();

    // --- entries
    void SetInt(const std::string& key, std::int64_t value);
    void SetString(const std::string& key, const std::string& value);
    std::optional<std::int64_t> GetInt(const std::string& key);
    std::optional<std::string> GetString(const std::string& key);
    bool HasKey(const std::string& key);
    void DeleteKey(const std::string& key);
    // Moves an entry of any kind, as it is, to a key that holds nothing yet.
    bool RenameKey(const std::string& from, const std::string& to);
    void DeleteAll();
    std::vector<Prefs::Entry> All();

    // --- batches: writes kept or lost together (see PrefsBatch)
    // A batch begun inside another joins it; only the outermost one commits. Once a write
    // of a batch fails, its later writes are skipped and its end rolls all of them back.
    void Begin(const std::string& name);
    bool End();      // true when every write of the batch is committed (for an inner one: so far)
    void Abandon();  // the batch's writes are rolled back at its end

    // The connection itself, for tests that make it fail on purpose.
    SqliteDatabase& database() { return *db_; }

    // --- failures
    // Told (with the reason) when a change cannot be stored, once for each run of failures:
    // a disk that fills up must not write a log line for every painted cell.
    void OnWriteFailure(std::function<void(const std::string& reason)> tell) { tell_ = std::move(tell); }
    bool writing() const { return !failing_; }

private:
    explicit PrefStore(std::unique_ptr<SqliteDatabase> db);
    static std::unique_ptr<PrefStore> OpenWritable(const std::filesystem::path& file, SqliteError& error);
    static std::unique_ptr<PrefStore> Ready(std::unique_ptr<SqliteDatabase> db, SqliteError& error);
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string& why);
    void Written(int rc, const char* what);
    bool Skipped() const { return depth_ > 0 && batch_failed_; }
    void Rollback();

    std::unique_ptr<SqliteDatabase> db_;
    SqliteStatement set_;
    SqliteStatement get_;
    SqliteStatement delete_;
    std::function<void(const std::string&)> tell_;
    bool failing_ = false;
    int depth_ = 0;  // batches open
    bool batch_failed_ = false;
    std::string batch_name_;
    int batch_writes_ = 0;
};

}  // namespace engine
