#pragma once
#include <optional>
#include <string_view>

namespace engine {

// Floating-point numbers read from text as std::from_chars reads them, built on the C
// library: not every standard library the game is built with (the browser build's libc++ 13)
// has the floating-point overloads of from_chars.
class FloatText {
public:
    // The whole text as a number: no blanks, no "+", no hexadecimal; nullopt when anything is
    // left over or the value is out of range.
    static std::optional<double> Parse(std::string_view text);
};

}  // namespace engine
