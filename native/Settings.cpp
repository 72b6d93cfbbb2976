/*
 * Turns environment variables into text and flags; the named settings are built on Text and Flag.
 */
#include "Settings.h"

#include <cstdlib>

namespace standin {

std::string Settings::Text(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value ? value : fallback;
}

bool Settings::Flag(const char* name, bool fallback) {
    const std::string value = Text(name);
    // Unset and empty both give the fallback. The comparison below is case-sensitive: "no" is off,
    // while other text, "NO" included, is on.
    if (value.empty()) return fallback;
    return value != "0" && value != "false" && value != "no";
}

bool Settings::VideoReady() { return Flag("QOPLAY_VIDEO_READY", true); }

std::string Settings::VideoEnd() { return Text("QOPLAY_VIDEO_END", "watched"); }

std::string Settings::PromotedIcon(const std::string& position) { return Text(("QOPLAY_PROMOTE_" + position).c_str()); }

}  // namespace standin
