#include "StandInSdk.h"

#include <cstdlib>
#include <fstream>
#include <thread>

#include "engine/scene/FrameLoop.h"
#include "game/services/MainThreadDispatcher.h"
#include "game/services/QoplayLibrary.h"

namespace test {

namespace {
const char* const kBehaviour[] = {"QOPLAY_VIDEO_READY", "QOPLAY_VIDEO_END",    "QOPLAY_PROMOTE_1",
                                  "QOPLAY_PROMOTE_2",   "QOPLAY_EXIT_CONFIRM", "QOPLAY_EXIT_GAME"};
}

StandInSdk::StandInSdk(const std::filesystem::path& dataFolder) : journal_(dataFolder / "qoplay-journal.txt") {
    for (const char* variable : kBehaviour) unsetenv(variable);
    Set("QOPLAY_JOURNAL", journal_.string());
    qoplay::QoplayLibrary::SetPath(QOPLAY_LIBRARY_PATH);
}

StandInSdk::~StandInSdk() { unsetenv("QOPLAY_JOURNAL"); }

void StandInSdk::Set(const char* variable, const std::string& value) { setenv(variable, value.c_str(), 1); }

// The wait has no time limit, so call this only when the library has something to deliver.
void StandInSdk::Pump() {
    while (!MainThreadDispatcher::Shared().allowDispatch()) std::this_thread::yield();
    engine::AdvanceFrames(1);
}

std::vector<std::string> StandInSdk::Journal() const {
    std::vector<std::string> lines;
    // A journal that does not exist yet reads as an empty list.
    std::ifstream in(journal_);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> StandInSdk::Toasts() const {
    const std::string prefix = "toast ";
    std::vector<std::string> toasts;
    for (const auto& line : Journal())
        if (line.starts_with(prefix)) toasts.push_back(line.substr(prefix.size()));
    return toasts;
}

}  // namespace test
