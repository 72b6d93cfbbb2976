#pragma once
#include <cstdint>

// A colour in OKLab, where equal distances look about equally different: the picture maker
// groups and compares photo colours here rather than in RGB, whose distances overstate
// differences among greens and understate them among blues and darks.
struct OkLab {
    float L = 0, a = 0, b = 0;

    static OkLab FromBytes(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    float DistanceSquared(const OkLab& other) const {
        const float dL = L - other.L, da = a - other.a, db = b - other.b;
        return dL * dL + da * da + db * db;
    }
};
