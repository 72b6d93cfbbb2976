#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace test {

// The desktop stand-in of the native SDK, set up for one test: loaded from the build, its
// behaviour variables cleared, its journal written into the test's data folder.
class StandInSdk {
public:
    explicit StandInSdk(const std::filesystem::path& dataFolder);
    ~StandInSdk();
    StandInSdk(const StandInSdk&) = delete;
    StandInSdk& operator=(const StandInSdk&) = delete;

    static void Set(const char* variable, const std::string& value);

    // Waits for the library's own thread to ask for the main thread, then runs one frame.
    static void Pump();

    std::vector<std::string> Journal() const;
    std::vector<std::string> Toasts() const;  // the texts of the "toast" lines

private:
    std::filesystem::path journal_;
};

}  // namespace test
