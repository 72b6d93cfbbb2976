#pragma once
#include <string>
#include <string_view>

namespace engine {

// A JSON string literal of `text`, quotes included, that is valid JSON whatever the bytes:
// stored texts and node names are outside input and need not be UTF-8.
//
// The rule, byte by byte:
// - `"` and `\` are escaped; newline, carriage return and tab as \n \r \t; every other byte
//   below 0x20, and DEL (0x7F), as \u00XX.
// - A well-formed UTF-8 sequence (shortest form, no surrogate halves, nothing above
//   U+10FFFF) is copied as it is.
// - Every other byte (a stray continuation byte, the start of a sequence cut short, an
//   overlong form, a byte that never occurs in UTF-8) becomes \ufffd, one for each byte,
//   and reading goes on with the next byte.
std::string JsonQuote(std::string_view text);

}  // namespace engine
