#pragma once
#include <filesystem>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// What SQLite said when something failed: its primary result code and its message.
struct SqliteError {
    int code = 0;
    std::string message;

    // The file's content is broken (or was never a database). Locks, rights and a full disk
    // are not damage: the file itself is fine and must stay where it is.
    bool Damaged() const;
    std::string Text() const;
};

// Owns one prepared statement; reset after every use so it can be run again.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, const char* sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool ok() const { return stmt_ != nullptr; }
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// Owns one connection.
class SqliteDatabase {
public:
    enum class Mode { ReadWrite, ReadOnly, ReadOnlyUnchanging, Memory };

    // ReadWrite creates the file; the read-only modes never write to the folder.
    // ReadOnlyUnchanging also takes no locks and ignores any journal: only for a file that
    // no one writes and that has no write-ahead log beside it.
    static std::unique_ptr<SqliteDatabase> Open(const std::filesystem::path& file, Mode mode, SqliteError& error);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    sqlite3* get() const { return db_; }
    bool Exec(const char* sql, SqliteError& error);
    bool readOnly() const;
    SqliteError LastError() const;
    // Copies every table of `from` into this database, replacing what it held.
    bool CopyFrom(SqliteDatabase& from, SqliteError& error);

private:
    explicit SqliteDatabase(sqlite3* db) : db_(db) {}
    sqlite3* db_;
};

}  // namespace engine
