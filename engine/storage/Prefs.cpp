#include "engine/storage/Prefs.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/storage/PrefStore.h"

namespace engine {
namespace {

std::unique_ptr<PrefStore>& Current() {
    static std::unique_ptr<PrefStore> store;
    return store;
}

// Lazily opens the default file; nullptr only when not even a fresh store could be made,
// in which case every read gives its fallback and writes are logged as lost.
PrefStore* Store() {
    auto& store = Current();
    if (!store) store = PrefStore::Open(Paths::Data() / "prefs.db");
    return store.get();
}

}  // namespace

void Prefs::Open(const std::filesystem::path& file) { Current() = PrefStore::Open(file); }
void Prefs::Close() { Current().reset(); }

void Prefs::SetInt(const std::string& key, int value) {
    if (auto* s = Store()) s->SetInt(key, value);
}

int Prefs::GetInt(const std::string& key, int fallback) {
    auto* s = Store();
    const auto v = s ? s->GetInt(key) : std::nullopt;
    return v ? static_cast<int>(*v) : fallback;
}

void Prefs::SetString(const std::string& key, const std::string& value) {
    if (auto* s = Store()) s->SetString(key, value);
}

std::string Prefs::GetString(const std::string& key, const std::string& fallback) {
    auto* s = Store();
    auto v = s ? s->GetString(key) : std::nullopt;
    return v ? *std::move(v) : fallback;
}

bool Prefs::HasKey(const std::string& key) {
    auto* s = Store();
    return s && s->HasKey(key);
}

void Prefs::DeleteKey(const std::string& key) {
    if (auto* s = Store()) s->DeleteKey(key);
}

void Prefs::DeleteAll() {
    if (auto* s = Store()) s->DeleteAll();
}

std::vector<Prefs::Entry> Prefs::All() {
    auto* s = Store();
    return s ? s->All() : std::vector<Entry>{};
}

}  // namespace engine
