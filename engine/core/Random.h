#pragma once
#include <cstdint>

namespace engine {

// One seeded source for every random draw, so --seed replays a run exactly.
struct Random {
    static void Seed(std::uint64_t seed);
    static int Range(int minInclusive, int maxInclusive);
    static float Range(float min, float max);
};

}  // namespace engine
