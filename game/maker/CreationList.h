#pragma once
#include <string>
#include <string_view>
#include <vector>

// The text form of the player's creations under the key "produce": every creation's full file
// path followed by ";" (format in FORMAT.md, beside this parser).
class CreationList {
public:
    static constexpr const char* kKey = "produce";

    // The pieces before each ";", empty ones left out; the text after the last ";" is never a
    // path, so a text cut short loses only its unfinished entry.
    static std::vector<std::string> Parse(std::string_view text);
    static std::string Format(const std::vector<std::string>& paths);
};
