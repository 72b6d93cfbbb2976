#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/storage/Prefs.h"
#include "engine/storage/SqliteDatabase.h"

namespace engine {

// One open store file with its prepared statements; Prefs holds the current one.
class PrefStore {
public:
    static std::unique_ptr<PrefStore> Open(const std::filesystem::path& file);

    void SetInt(const std::string& key, int value);
    void SetString(const std::string& key, const std::string& value);
    std::optional<std::int64_t> GetInt(const std::string& key);
    std::optional<std::string> GetString(const std::string& key);
    bool HasKey(const std::string& key);
    void DeleteKey(const std::string& key);
    void DeleteAll();
    std::vector<Prefs::Entry> All();

private:
    explicit PrefStore(std::unique_ptr<SqliteDatabase> db);
    static std::unique_ptr<PrefStore> TryOpen(const std::filesystem::path& file, std::string& error);
    static void MoveAside(const std::filesystem::path& file);

    std::unique_ptr<SqliteDatabase> db_;
    SqliteStatement set_;
    SqliteStatement get_;
    SqliteStatement delete_;
};

}  // namespace engine
