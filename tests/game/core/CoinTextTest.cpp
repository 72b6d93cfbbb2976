#include "game/core/CoinText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "support/ScopedDataDir.h"

namespace {

struct TenThousandsCase {
    std::int64_t coin;
    const char* text;
};

// Whole thousands decide the tenth; the text is the shortest form with at most one decimal,
// exact at any size, never a rounding tail or an exponent.
TEST(CoinTextTest, TenThousandsReadsWithAtMostOneExactDecimal) {
    test::ScopedDataDir data;  // the unit is a text of the assets
    const TenThousandsCase cases[] = {
        {13000, "1.3万"},
        {104000, "10.4万"},
        {123456, "12.3万"},
        {150000, "15万"},
        {100999, "10万"},
        {10000, "1万"},
        {9999, "0.9万"},
        {1'000'000'000, "100000万"},
        {10'000'000'000'000, "1000000000万"},
        {16'777'217'000, "1677721.7万"},  // past a float's exact integers
        {std::numeric_limits<std::int64_t>::max(), "922337203685477.5万"},
        {-13000, "-1.3万"},
        {-500, "0万"},
        {std::numeric_limits<std::int64_t>::min(), "-922337203685477.5万"},
    };
    for (const TenThousandsCase& c : cases) EXPECT_EQ(CoinText::TenThousands(c.coin), c.text) << c.coin;
}

struct ShowCase {
    std::int64_t coin;
    std::int64_t above;
    const char* text;
};

TEST(CoinTextTest, ShowSwitchesToTenThousandsOnlyAboveTheDisplaysThreshold) {
    test::ScopedDataDir data;
    const ShowCase cases[] = {
        {10000, 10000, "10000"},    {10001, 10000, "1万"},      {104000, 10000, "10.4万"},
        {100000, 100000, "100000"}, {104000, 100000, "10.4万"}, {-200, 10000, "-200"},
    };
    for (const ShowCase& c : cases)
        EXPECT_EQ(CoinText::Show(c.coin, c.above), c.text) << c.coin << " above " << c.above;
}

}  // namespace
