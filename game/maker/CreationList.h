#pragma once
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

// The text form of the player's creations under the key "produce": every creation's full file
// path followed by ";" (format in FORMAT.md, beside this parser).
class CreationList {
public:
    static constexpr const char* kKey = "produce";

    // The pieces before each ";", empty ones left out, as views of `text`; the text after the
    // last ";" is never a path, so a text cut short loses only its unfinished entry. Only the
    // first `most` are taken, with where the text after them begins: a list of millions of
    // entries is not split whole to read a few.
    struct Part {
        std::vector<std::string_view> paths;
        std::size_t rest = 0;
    };
    static Part Split(std::string_view text, std::size_t most = std::numeric_limits<std::size_t>::max());
    static std::string Format(const std::vector<std::string>& paths);
};
