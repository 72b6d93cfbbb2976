/*
 * Forwards each preference call to one shared store and tracks whether changes can still be kept.
 * The entry calls go through Store(), which opens the default file when nothing is open yet. A
 * failure while opening, or one the store reports later through its hook, ends in CannotSave,
 * which hands the first reason to the listener once.
 */
#include "engine/storage/Prefs.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/storage/PrefStore.h"

namespace engine {
namespace {

struct State {
    std::unique_ptr<PrefStore> store;
    bool opened = false;
    bool saving = true;
    std::string trouble;  // the first reason progress could not be kept, until told
    bool told = false;
    std::function<void(const std::string&)> tell;
};

State& Current() {
    static State state;
    return state;
}

void TellOnce() {
    State& s = Current();
    if (s.told || s.trouble.empty() || !s.tell) return;
    // Set before the call, so a listener that itself causes another failed write is not called
    // again from inside.
    s.told = true;
    s.tell(s.trouble);
}

void CannotSave(const std::string& reason) {
    State& s = Current();
    if (s.trouble.empty()) s.trouble = reason;
    TellOnce();
}

// Opens the default file on first use, and only then: a store that cannot be opened is
// not tried again at every call.
PrefStore* Store() {
    if (!Current().opened) Prefs::Open(Paths::Data() / "prefs.db");
    return Current().store.get();
}

}  // namespace

void Prefs::Open(const std::filesystem::path& file) {
    State& s = Current();
    // The old store goes first, so two are never open at once, perhaps on the same file.
    s.store.reset();
    std::string problem;
    s.store = PrefStore::OpenForGame(file, problem);
    s.opened = true;
    // A store can exist together with a problem, and then its changes still do not count as saved.
    s.saving = problem.empty() && s.store;
    if (s.store) s.store->OnWriteFailure(CannotSave);
    if (!problem.empty()) {
        Log::Error(problem + "; progress made in this run cannot be saved");
        CannotSave(problem);
    }
}

// Forgets the trouble and that it was told, but keeps the listener, so a failure after the next
// opening is told afresh.
void Prefs::Close() {
    State& s = Current();
    s.store.reset();
    s.opened = false;
    s.saving = true;
    s.trouble.clear();
    s.told = false;
}

bool Prefs::Saving() {
    // Must come before `saving` is read: opening the store is what sets that flag.
    const PrefStore* s = Store();
    return Current().saving && s && s->writing();
}

void Prefs::OnCannotSave(std::function<void(const std::string&)> tell) {
    Current().tell = std::move(tell);
    TellOnce();
}

void Prefs::SetInt(const std::string& key, std::int64_t value) {
    if (auto* s = Store()) s->SetInt(key, value);
}

std::int64_t Prefs::GetInt(const std::string& key, std::int64_t fallback) {
    auto* s = Store();
    const auto v = s ? s->GetInt(key) : std::nullopt;
    return v.value_or(fallback);
}

void Prefs::SetString(const std::string& key, const std::string& value) {
    if (auto* s = Store()) s->SetString(key, value);
}

std::string Prefs::GetString(const std::string& key, const std::string& fallback) {
    auto v = FindString(key);
    // Only a missing text gives the fallback; a stored empty one comes back empty.
    return v ? *std::move(v) : fallback;
}

std::optional<std::string> Prefs::FindString(const std::string& key) {
    auto* s = Store();
    return s ? s->GetString(key) : std::nullopt;
}

bool Prefs::HasKey(const std::string& key) {
    auto* s = Store();
    return s && s->HasKey(key);
}

void Prefs::DeleteKey(const std::string& key) {
    if (auto* s = Store()) s->DeleteKey(key);
}

bool Prefs::RenameKey(const std::string& from, const std::string& to) {
    auto* s = Store();
    return s && s->RenameKey(from, to);
}

void Prefs::DeleteAll() {
    if (auto* s = Store()) s->DeleteAll();
}

PrefStore* Prefs::InUse() { return Store(); }

std::vector<Prefs::Entry> Prefs::All() {
    auto* s = Store();
    return s ? s->All() : std::vector<Entry>{};
}

}  // namespace engine
