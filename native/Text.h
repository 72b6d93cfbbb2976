#pragma once
#include <string>
#include <string_view>

namespace standin {

// A text argument from the game: valid only during the call, so copied; NULL reads as empty.
std::string ReadText(const char* text);

// Writes a text result into the game's buffer, NUL-terminated, cut at a UTF-8 character
// boundary when it does not fit.
void WriteText(std::string_view text, char* buffer, int size);

}  // namespace standin
