#include "game/core/CoinText.h"

#include "engine/core/FloatText.h"

std::string CoinText::Show(std::int64_t coin, std::int64_t above) {
    return coin > above ? TenThousands(coin) : std::to_string(coin);
}

std::string CoinText::TenThousands(std::int64_t coin) {
    // Whole thousands first, then a tenth in single precision: the same digits on every
    // device, and the shortest form drops a trailing ".0".
    const float tens = static_cast<float>(coin / 1000) * 0.1f;
    return engine::FloatText::Shortest(tens) + "万";
}
