/*
 * Draws numbers from one process-wide generator, seeded from the system's random device until Seed
 * resets it.
 */
#include "engine/core/Random.h"

#include <random>

namespace engine {
namespace {

std::mt19937_64& Source() {
    static std::mt19937_64 source(std::random_device{}());
    return source;
}

}  // namespace

void Random::Seed(std::uint64_t seed) { Source().seed(seed); }

int Random::Range(int minInclusive, int maxInclusive) {
    if (maxInclusive < minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxInclusive)(Source());
}

float Random::Range(float min, float max) {
    // Equal bounds also return here, without a draw, so such a call does not advance the sequence.
    if (max <= min) return min;
    return std::uniform_real_distribution<float>(min, max)(Source());
}

}  // namespace engine
