#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/services/NativeLibrary.h"

namespace qoplay {

// The maker's native SDK, found and loaded at run time. A file given to SetPath is the only
// place looked at; otherwise, first hit wins:
//   1. the file named by the environment variable QOPLAY_LIBRARY,
//   2. libqoplay.so next to the executable (a build tree),
//   3. libqoplay.so through the system loader's own search (LD_LIBRARY_PATH, then the
//      executable's run path, which an installed game points at its private library folder).
// Entry points are looked up by name on first use and kept. Main thread only.
class QoplayLibrary {
public:
    // Forgets the library and its entry points; the next use loads from `file`.
    static void SetPath(std::filesystem::path file);
    static bool Load();  // true when the library is loaded; searches once

    // Throws std::runtime_error naming the entry point when the library lacks it or was not
    // found at all.
    template <class Fn>
    static Fn* Entry(const char* name) {
        return reinterpret_cast<Fn*>(Lookup(name));
    }

private:
    static std::vector<std::filesystem::path> Candidates();
    static void* Lookup(const char* name);

    static std::optional<std::filesystem::path> s_path;
    static std::optional<NativeLibrary> s_library;
    static bool s_searched;
    static std::unordered_map<std::string, void*> s_entries;
};

}  // namespace qoplay
