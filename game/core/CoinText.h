#pragma once
#include <cstdint>
#include <string>

// How a coin amount reads on screen: the plain number, or above a display's own threshold
// the amount in ten-thousands with at most one decimal ("12.3万", "15万").
class CoinText {
public:
    static std::string Show(std::int64_t coin, std::int64_t above);
    static std::string TenThousands(std::int64_t coin);
};
