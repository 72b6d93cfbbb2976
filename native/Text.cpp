/*
 * Carries text across the C interface in both directions.
 */
#include "Text.h"

#include <cstring>

namespace standin {

namespace {
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

std::string ReadText(const char* text) { return text ? text : ""; }

void WriteText(std::string_view text, char* buffer, int size) {
    if (!buffer || size <= 0) return;
    std::size_t length = text.size();
    // One byte is kept for the NUL. With "é" (2 bytes) and size 2 the cut at 1 falls inside the
    // character and moves back to 0, giving an empty string.
    if (length >= static_cast<std::size_t>(size)) {
        length = static_cast<std::size_t>(size) - 1;
        while (length > 0 && IsContinuationByte(text[length])) --length;
    }
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}

}  // namespace standin
