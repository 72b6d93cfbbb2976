#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// The process-wide preference store: int and text entries by key in one SQLite file in the
// data folder. Every set is committed before it returns, so a killed process loses nothing.
class Prefs {
public:
    // A file that cannot be opened or is damaged is moved aside (kept) and a fresh store begun.
    static void Open(const std::filesystem::path& file);
    static void Close();  // the next use reopens Paths::Data()/prefs.db

    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int fallback = 0);  // a text entry reads as absent
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    struct Entry {
        std::string key;
        std::variant<std::int64_t, std::string> value;
    };
    static std::vector<Entry> All();  // sorted by key
};

}  // namespace engine
