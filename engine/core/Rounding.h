#pragma once

namespace engine {

// std::lround, without the library call, for loops that round once a pixel (a large board's
// fills, a grey picture's levels): halves away from zero, exact for every float, as a float's
// part after the point is itself a float. Held far outside any screen, where the conversion
// would be undefined.
inline int RoundHalfAway(float v) {
    constexpr float kLimit = 1e9f;
    if (!(v > -kLimit)) v = -kLimit;
    if (!(v < kLimit)) v = kLimit;
    const int whole = static_cast<int>(v);
    const float part = v - static_cast<float>(whole);
    if (part >= 0.5f) return whole + 1;
    if (part <= -0.5f) return whole - 1;
    return whole;
}

}  // namespace engine
