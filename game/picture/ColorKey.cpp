/*
 * Turns colours into text keys and grey levels, and separates cells from background, without
 * keeping any state.
 */
#include "game/picture/ColorKey.h"

namespace ColorKey {

std::string Of(const engine::Color& c) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string key(8, '0');
    const float channels[] = {c.r, c.g, c.b, c.a};
    for (std::size_t i = 0; i < 4; ++i) {
        const auto byte = engine::Color::ToByte(channels[i]);
        // The high half of the byte gives the first digit, the low half the second: 175 becomes
        // "AF".
        key[2 * i] = kDigits[byte >> 4];
        key[2 * i + 1] = kDigits[byte & 0xF];
    }
    return key;
}

// Only an alpha of exactly zero counts as transparent.
bool IsPaintable(const engine::Color& c) { return c.a != 0 && c != engine::Color::White(); }

float Gray(const engine::Color& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

engine::Color GreyLook(const engine::Color& c) {
    if (c.a == 0) return engine::Color::White();
    const float g = Gray(c);
    return {g, g, g, 1};
}

}  // namespace ColorKey
