#pragma once
#include <cmath>
#include <cstdint>

namespace engine {

// Channels run 0..1, as the game's colour rules are written.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    // Constructors rather than an aggregate, so Color(r, g, b) works with every compiler the
    // game is built with (clang 14, for the browser, has no parenthesised aggregate init).
    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1) : r(red), g(green), b(blue), a(alpha) {}
    bool operator==(const Color&) const = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static Color FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    // Channel x 255, rounded half to even, clamped: the byte the file and the colour key hold.
    // Rounded as std::nearbyint rounds, without its library call (a shrink makes four bytes a
    // pixel): adding 2^23 to a float below it leaves no bits for a fraction, so the sum is
    // rounded to a whole number in the current rounding mode, and taking 2^23 away is exact.
    static std::uint8_t ToByte(float channel) {
        const float v = channel * 255.f;
        if (!(v > 0)) return 0;  // (not a number too)
        if (v >= 255) return 255;
        constexpr float kNoFraction = 8388608.f;  // 2^23
        return static_cast<std::uint8_t>((v + kNoFraction) - kNoFraction);
    }
};

}  // namespace engine
