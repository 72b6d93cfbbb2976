#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Floating-point numbers to and from text in the forms of std::to_chars and std::from_chars,
// built on the C library: not every standard library the game is built with (the browser
// build's libc++ 13) has the floating-point overloads of those two.
class FloatText {
public:
    // The shortest text that reads back as the same float, fixed or scientific, whichever is
    // shorter (fixed on a tie): 12.3, 10, 1e+10.
    static std::string Shortest(float value);
    // The whole text as a number: no blanks, no "+", no hexadecimal; nullopt when anything is
    // left over or the value is out of range.
    static std::optional<double> Parse(std::string_view text);
};

}  // namespace engine
