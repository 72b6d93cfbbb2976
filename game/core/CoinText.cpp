#include "game/core/CoinText.h"

#include <charconv>

std::string CoinText::Show(std::int64_t coin, std::int64_t above) {
    return coin > above ? TenThousands(coin) : std::to_string(coin);
}

std::string CoinText::TenThousands(std::int64_t coin) {
    // Whole thousands first, then a tenth in single precision: the same digits on every
    // device, and the shortest form drops a trailing ".0".
    const float tens = static_cast<float>(coin / 1000) * 0.1f;
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, tens).ptr;
    return std::string(digits, end) + "万";
}
