#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The audio device, and a record of every cue and tune started, kept with or without a
// device so headless tests can assert what the player would have heard.
struct Audio {
    static bool Open();  // opens the device; false (logged) when there is none
    static void Close();
    static bool deviceOpen();

    static void Record(std::string_view what);  // "play audio/draw", "music audio/bgm", "stop audio/bgm"
    static const std::vector<std::string>& record();
    static void ClearRecord();
};

}  // namespace engine
