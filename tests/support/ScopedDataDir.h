#pragma once
#include <filesystem>

namespace test {

// A fresh, empty data folder with a fresh preference store for one test; removed after.
// Also resets the frame loop, the game clock and the random source, so each test starts
// from the same deterministic state.
class ScopedDataDir {
public:
    ScopedDataDir();
    ~ScopedDataDir();
    ScopedDataDir(const ScopedDataDir&) = delete;
    ScopedDataDir& operator=(const ScopedDataDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path prefsFile() const { return path_ / "prefs.db"; }

private:
    std::filesystem::path path_;
};

}  // namespace test
