#pragma once
#include <string_view>
#include <vector>

namespace engine {

struct Utf8 {
    // Code points of a UTF-8 text; a broken sequence becomes U+FFFD instead of being lost.
    static std::vector<char32_t> Decode(std::string_view s);
};

}  // namespace engine
