#pragma once
#include <cstdint>
#include <limits>

// Amounts that stop at the ends of 64 bits instead of wrapping round: a store edited to hold
// nearly the largest coin count must not turn negative with the next reward.
class Saturating {
public:
    static int64_t Add(int64_t a, int64_t b) {
        int64_t sum;
        if (!__builtin_add_overflow(a, b, &sum)) return sum;
        return b > 0 ? kMax : kMin;
    }
    static int64_t Multiply(int64_t a, int64_t b) {
        int64_t product;
        if (!__builtin_mul_overflow(a, b, &product)) return product;
        return (a > 0) == (b > 0) ? kMax : kMin;
    }

private:
    static constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    static constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
};
