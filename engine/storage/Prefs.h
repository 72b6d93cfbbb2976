#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class PrefStore;

// The process-wide preference store: int and text entries by key in one SQLite file in the
// data folder. Every set is committed before it returns, so a killed process loses nothing;
// several sets that belong together go in one PrefsBatch. Ints are 64-bit, stored and read
// whole.
class Prefs {
public:
    // --- opening: once per run, on first use of Paths::Data()/prefs.db unless opened here
    // A damaged file is kept aside and a fresh store begun. A file that cannot be written
    // stays untouched and the run keeps its progress in memory (see PrefStore::OpenForGame).
    static void Open(const std::filesystem::path& file);
    static void Close();  // the next use opens again (tests)

    // --- entries
    static void SetInt(const std::string& key, std::int64_t value);
    static std::int64_t GetInt(const std::string& key, std::int64_t fallback = 0);  // a text entry reads as absent
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    // The text under `key`; nullopt when there is none or the entry is of another kind.
    static std::optional<std::string> FindString(const std::string& key);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    // Moves an entry of any kind (a blob a tool left included) to a key that holds nothing
    // yet; false when `to` is taken or `from` is absent.
    static bool RenameKey(const std::string& from, const std::string& to);
    static void DeleteAll();

    struct Entry {
        std::string key;
        std::variant<std::int64_t, std::string> value;
    };
    static std::vector<Entry> All();  // sorted by key

    // The store in use, opened on first use; nullptr when not even one in memory could be
    // made. Tests reach its connection through it.
    static PrefStore* InUse();

    // --- when progress cannot be kept
    // False while changes do not reach the file (it could not be opened for writing, or
    // the last write failed).
    static bool Saving();
    // `tell` hears, once per run, the first time the store cannot keep the player's
    // progress; a trouble that came before it was set is told at once.
    static void OnCannotSave(std::function<void(const std::string& reason)> tell);
};

}  // namespace engine
