#pragma once
#include <cstdint>

struct Config_Texture;

// The famous painting of the seventh sign-in day: the first painting of the catalogue that
// is still locked, or, once every painting is open, what one would have cost in coins.
class SignInPainting {
public:
    // Opens the painting with an empty record, or pays its worth; returns the coins paid,
    // 0 when a painting was opened (or the tables hold no price to pay).
    static std::int64_t Grant();

    // The first picture of the paintings category, in table order, that carries a lock and
    // has no record yet; nullptr when there is none.
    static const Config_Texture* FirstLocked();
    // The unlock price of the category's first locked picture: what the offer stood for
    // before any painting was opened. 0 when the tables give none.
    static std::int64_t Worth();
};
