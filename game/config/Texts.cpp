/*
 * Looks up player-facing texts by key in a table that is read on first use and kept until the
 * assets folder changes or a test resets it. Get holds one lock across the load, the lookup and
 * the record of missing keys, and returns a copy. Format builds on Get and edits its own string
 * after the lock is released.
 */
#include "game/config/Texts.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "game/config/Config_Texts.h"

namespace {

// Toasts may be composed off the main thread (an SDK callback), so the table is guarded.
std::mutex s_mutex;
std::optional<std::map<std::string, std::string, std::less<>>> s_texts;
std::filesystem::path s_loaded_from;  // the assets folder the table was read from
std::set<std::string, std::less<>> s_reported;

// The caller must hold s_mutex for as long as it uses the reference, because a reload replaces the
// map.
const std::map<std::string, std::string, std::less<>>& Table() {
    // Tests point the assets folder elsewhere; the game itself never does after start-up.
    if (!s_texts || s_loaded_from != engine::Paths::Assets()) {
        s_loaded_from = engine::Paths::Assets();
        s_reported.clear();
        Config_TextsManager manager;
        manager.LoadData();
        s_texts.emplace();
        for (const Config_Texts& row : manager.dict) {
            if (!s_texts->emplace(row.key, row.text).second) {
                engine::Log::Warning("Config_Texts: repeated key \"" + row.key +
                                     "\" ignored, the first row with it is kept");
            }
        }
    }
    return *s_texts;
}

}  // namespace

std::string Texts::Get(std::string_view key) {
    std::lock_guard lock(s_mutex);
    const auto& texts = Table();
    if (auto found = texts.find(key); found != texts.end()) return found->second;
    if (s_reported.emplace(key).second) {
        engine::Log::Error("Config_Texts: no text with key \"" + std::string(key) + "\"; shown as [" +
                           std::string(key) + "]");
    }
    return "[" + std::string(key) + "]";
}

std::string Texts::Format(std::string_view key,
                          std::initializer_list<std::pair<std::string_view, std::string>> values) {
    std::string text = Get(key);
    for (const auto& [name, value] : values) {
        const std::string placeholder = "{" + std::string(name) + "}";
        // The search resumes behind the inserted value, so a value containing its own placeholder
        // cannot loop forever: "{price} coins" with 20000 becomes "20000 coins" and the search
        // goes on at 5.
        for (size_t at = text.find(placeholder); at != std::string::npos;
             at = text.find(placeholder, at + value.size())) {
            text.replace(at, placeholder.size(), value);
        }
    }
    return text;
}

void Texts::ResetForTesting() {
    std::lock_guard lock(s_mutex);
    s_texts.reset();
    s_reported.clear();
}
