#include "game/core/CoinText.h"

#include "game/config/Texts.h"

std::string CoinText::Show(std::int64_t coin, std::int64_t above) {
    return coin > above ? TenThousands(coin) : std::to_string(coin);
}

std::string CoinText::TenThousands(std::int64_t coin) {
    // Whole thousands first, so 100999 reads "10万", then the tenth as a digit of its own:
    // worked out in whole numbers the text is exact for every 64-bit amount, where a float
    // prints rounding tails ("1.3000001") and, past seven digits, exponents.
    const std::int64_t thousands = coin / 1000;
    // Negated only after the division, which keeps the lowest 64-bit value in range.
    const std::int64_t magnitude = thousands < 0 ? -thousands : thousands;
    std::string text = (thousands < 0 ? "-" : "") + std::to_string(magnitude / 10);
    if (const std::int64_t tenth = magnitude % 10; tenth != 0) text += "." + std::to_string(tenth);
    return Texts::Format("ten_thousands", {{"count", text}});
}
