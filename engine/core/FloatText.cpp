/*
 * Reads a number with strtod, but first turns away the spellings that strtod accepts and
 * from_chars does not. What passes must then be consumed to its last character.
 */
#include "engine/core/FloatText.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>

namespace engine {

std::optional<double> FloatText::Parse(std::string_view text) {
    const std::string_view unsigned_ = text.substr(!text.empty() && text[0] == '-' ? 1 : 0);
    // strtod also takes what from_chars refuses: leading blanks, a sign of its own, hexadecimal.
    if (unsigned_.empty() ||
        !(std::isdigit(static_cast<unsigned char>(unsigned_[0])) || unsigned_[0] == '.' || unsigned_[0] == 'i' ||
          unsigned_[0] == 'I' || unsigned_[0] == 'n' || unsigned_[0] == 'N'))
        return std::nullopt;
    // Without this "0x10" would be read as 16.
    if (unsigned_.size() > 1 && unsigned_[0] == '0' && (unsigned_[1] == 'x' || unsigned_[1] == 'X'))
        return std::nullopt;
    // A string_view need not end in a zero byte, which strtod relies on.
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || errno == ERANGE) return std::nullopt;
    return value;
}

}  // namespace engine
