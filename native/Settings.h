#pragma once
#include <string>

namespace standin {

// The stand-in's behaviour comes from the environment and is read at each call, so a test
// can change it between requests. Read only by entry points, which the game calls on its
// main thread; the library's own thread never reads it.
class Settings {
public:
    static std::string Text(const char* name, const char* fallback = "");
    static bool Flag(const char* name, bool fallback);

    static bool VideoReady();       // QOPLAY_VIDEO_READY=1|0, default 1
    static std::string VideoEnd();  // QOPLAY_VIDEO_END=watched|closed|pending, default watched
    // QOPLAY_PROMOTE_<position>=icon address (a path or a file:// address); unset: no app
    static std::string PromotedIcon(const std::string& position);
};

}  // namespace standin
