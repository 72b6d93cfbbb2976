/*
 * Converts sRGB bytes to OKLab: a table gives linear light, one matrix mixes the channels, cube
 * roots compress the results, and a second matrix yields lightness and two colour axes.
 */
#include "game/maker/OkLab.h"

#include <array>
#include <cmath>

namespace {

// sRGB bytes to linear light, worked out once for the 256 values.
const std::array<float, 256>& LinearOf() {
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        for (int v = 0; v < 256; ++v) {
            const double c = v / 255.0;
            // The curve is linear near black: 10 / 255 is 0.039 and is divided, while 11 / 255 is
            // 0.043 and takes the power.
            t[static_cast<size_t>(v)] =
                static_cast<float>(c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
        }
        return t;
    }();
    return table;
}

}  // namespace

OkLab OkLab::FromBytes(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    const auto& linear = LinearOf();
    const float r = linear[red], g = linear[green], b = linear[blue];
    const float l = std::cbrt(0.4122214708f * r + 0.5363325363f * g + 0.0514459929f * b);
    const float m = std::cbrt(0.2119034982f * r + 0.6806995451f * g + 0.1073969566f * b);
    const float s = std::cbrt(0.0883024619f * r + 0.2817188376f * g + 0.6299787005f * b);
    // For greys l, m and s are equal, so a and b cancel to about zero; white gives L near 1.
    return {0.2104542553f * l + 0.7936177850f * m - 0.0040720468f * s,
            1.9779984951f * l - 2.4285922050f * m + 0.4505937099f * s,
            0.0259040371f * l + 0.7827717662f * m - 0.8086757660f * s};
}
