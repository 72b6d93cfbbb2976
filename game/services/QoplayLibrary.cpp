/*
 * Finds the SDK library, keeps its handle and resolves entry points by name. Entry goes through
 * Lookup, which answers from s_entries or calls Load, and Load tries the Candidates in order. All
 * state is static and unlocked, so the calls belong on one thread.
 */
#include "game/services/QoplayLibrary.h"

#include <cstdlib>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "game/services/QoUtils.h"

namespace qoplay {

std::optional<std::filesystem::path> QoplayLibrary::s_path;
std::optional<NativeLibrary> QoplayLibrary::s_library;
bool QoplayLibrary::s_searched = false;
std::unordered_map<std::string, void*> QoplayLibrary::s_entries;

namespace {

std::string FileName() { return std::string("lib") + QoUtils::QOPLAY_LIB + ".so"; }

}  // namespace

void QoplayLibrary::SetPath(std::filesystem::path file) {
    s_path = std::move(file);
    // The cached pointers came from the old library, so they go with it; clearing s_searched lets
    // Load look again after an earlier miss.
    s_library.reset();
    s_entries.clear();
    s_searched = false;
}

std::vector<std::filesystem::path> QoplayLibrary::Candidates() {
    if (s_path) return {*s_path};
    std::vector<std::filesystem::path> files;
    if (const char* file = std::getenv("QOPLAY_LIBRARY"); file && *file) files.emplace_back(file);
    if (const auto folder = engine::Paths::ExecutableFolder()) files.push_back(*folder / FileName());
    files.emplace_back(FileName());  // a bare name: the system loader searches
    return files;
}

bool QoplayLibrary::Load() {
    if (s_library || s_searched) return s_library.has_value();
    // Set before the attempt, so a failed search is not repeated: later calls return false until
    // SetPath.
    s_searched = true;
    for (const auto& file : Candidates()) {
        s_library = NativeLibrary::Open(file);
        if (s_library) {
            engine::Log::Info("native SDK loaded from " + file.string());
            return true;
        }
    }
    engine::Log::Warning("native SDK library " + FileName() + " not found");
    return false;
}

void* QoplayLibrary::Lookup(const char* name) {
    if (const auto found = s_entries.find(name); found != s_entries.end()) return found->second;
    if (!Load())
        throw std::runtime_error(std::string("native SDK entry point missing: ") + name + " (library not loaded)");
    void* entry = s_library->Symbol(name);
    // A missing symbol is not cached, so a later call asks the library again.
    if (!entry) throw std::runtime_error(std::string("native SDK entry point missing: ") + name);
    s_entries.emplace(name, entry);
    return entry;
}

}  // namespace qoplay
