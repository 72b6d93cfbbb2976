/*
 * Wraps SQLite connections and statements so that destructors release their handles and failures
 * come back as a SqliteError. Open turns a mode into a file name and flags, and the other calls
 * then work on the connection it made. Error codes are cut to their low byte, so callers compare
 * with primary codes only.
 */
#include "engine/storage/SqliteDatabase.h"

#include <sqlite3.h>

namespace engine {
namespace {

// How long a statement waits for a lock another process holds before it gives up.
constexpr int kBusyTimeoutMs = 2000;

// A path as a URI, so that options can follow it; characters with a meaning there are escaped.
std::string FileUri(const std::filesystem::path& file, const char* options) {
    std::string uri = "file:";
    for (const char c : std::filesystem::absolute(file).string()) {
        // For example '#' is 0x23 and becomes "%23"; left bare it would begin a fragment and cut
        // the path short.
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[static_cast<unsigned char>(c) >> 4];
            uri += kHex[static_cast<unsigned char>(c) & 15];
        } else {
            uri += c;
        }
    }
    return uri + options;
}

}  // namespace

bool SqliteError::Damaged() const { return code == SQLITE_CORRUPT || code == SQLITE_NOTADB; }

std::string SqliteError::Text() const { return message.empty() ? std::string(sqlite3_errstr(code)) : message; }

SqliteStatement::SqliteStatement(sqlite3* db, const char* sql) {
    // A failed prepare leaves a null handle, which ok() reports and sqlite3_finalize accepts.
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) stmt_ = nullptr;
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

std::unique_ptr<SqliteDatabase> SqliteDatabase::Open(const std::filesystem::path& file, Mode mode, SqliteError& error) {
    std::string name;
    int flags = SQLITE_OPEN_URI;
    switch (mode) {
        case Mode::ReadWrite:
            name = FileUri(file, "");
            flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
            break;
        case Mode::ReadOnly:
            name = FileUri(file, "?mode=ro");
            flags |= SQLITE_OPEN_READONLY;
            break;
        case Mode::ReadOnlyUnchanging:
            name = FileUri(file, "?mode=ro&immutable=1");
            flags |= SQLITE_OPEN_READONLY;
            break;
        case Mode::Memory:
            name = ":memory:";
            flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
            break;
    }
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still yields a handle; its message is copied before the close that
        // frees it.
        error = {rc & 0xff, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
        sqlite3_close(db);
        return nullptr;
    }
    // From here on calls return extended codes, such as 266 for a failed read; & 0xff turns that
    // into 10, SQLITE_IOERR.
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    return std::unique_ptr<SqliteDatabase>(new SqliteDatabase(db));
}

SqliteDatabase::~SqliteDatabase() { sqlite3_close_v2(db_); }

SqliteError SqliteDatabase::LastError() const { return {sqlite3_extended_errcode(db_) & 0xff, sqlite3_errmsg(db_)}; }

bool SqliteDatabase::Exec(const char* sql, SqliteError& error) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
    if (rc == SQLITE_OK) return true;
    error = {rc & 0xff, message ? message : sqlite3_errmsg(db_)};
    sqlite3_free(message);
    return false;
}

bool SqliteDatabase::readOnly() const { return sqlite3_db_readonly(db_, "main") == 1; }

bool SqliteDatabase::CopyFrom(SqliteDatabase& from, SqliteError& error) {
    sqlite3_backup* backup = sqlite3_backup_init(db_, "main", from.db_, "main");
    if (!backup) {
        // The destination connection, this one, holds the error of a failed init.
        error = LastError();
        return false;
    }
    const int stepped = sqlite3_backup_step(backup, -1);
    // Needed after a failed step too, since it frees the backup.
    const int finished = sqlite3_backup_finish(backup);
    if (stepped == SQLITE_DONE && finished == SQLITE_OK) return true;
    // The step's code comes first: finish returns OK after a step that only met a busy or locked
    // database.
    error = {(stepped == SQLITE_DONE ? finished : stepped) & 0xff, sqlite3_errmsg(db_)};
    return false;
}

}  // namespace engine
