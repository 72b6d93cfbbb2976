/*
 * Pins the wall clock to chosen instants and checks the whole seconds, milliseconds and UTC date
 * number that TimeTools derives from them. A test sets the clock before it reads, and the fixture
 * hands the clock back to the system afterwards, so later tests don't run at a frozen time.
 */
#include "game/core/TimeTools.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/core/Time.h"

namespace {

using TkFramework::TimeTools;

class TimeToolsTest : public ::testing::Test {
protected:
    void TearDown() override { engine::WallClock::UseSystem(); }
};

TEST_F(TimeToolsTest, SecondsRoundHalfToEven) {
    struct Case {
        double clock;
        int64_t seconds;
    };
    // 12.5 and 13.5 are exact in binary and so true ties: they go to the even neighbours 12 and
    // 14, where rounding half up would give 13 for the first.
    for (const Case c :
         {Case{12.5, 12}, Case{13.5, 14}, Case{12.49, 12}, Case{12.51, 13}, Case{1600000000.0, 1600000000}}) {
        SCOPED_TRACE(c.clock);
        engine::WallClock::SetFixedStart(c.clock);
        EXPECT_EQ(TimeTools::GetCurrentTimestamp(false), c.seconds);
    }
}

TEST_F(TimeToolsTest, MillisecondsOnRequest) {
    engine::WallClock::SetFixedStart(1600000000.25);
    EXPECT_EQ(TimeTools::GetCurrentTimestamp(true), 1600000000250);
}

// The day turns at midnight UTC even where the device's own midnight is hours away.
TEST_F(TimeToolsTest, ShortDateFollowsUtcWhateverTheTimeZone) {
    const char* saved = std::getenv("TZ");
    // Copied before setenv, which may invalidate the pointer from getenv; nullopt keeps an unset
    // TZ apart from an empty one.
    const std::optional<std::string> savedZone = saved ? std::optional<std::string>(saved) : std::nullopt;
    setenv("TZ", "Pacific/Kiritimati", 1);  // UTC+14
    tzset();

    constexpr double kLastHalfHourOf2020 = 1609457400;  // 2020-12-31 23:30 UTC
    engine::WallClock::SetFixedStart(kLastHalfHourOf2020);
    EXPECT_EQ(TimeTools::GetShortDate(), 20201231);
    engine::WallClock::SetFixedStart(kLastHalfHourOf2020 + 1800);
    EXPECT_EQ(TimeTools::GetShortDate(), 20210101);
    engine::WallClock::SetFixedStart(1583712000);  // 2020-03-09 00:00 UTC: single digits padded
    EXPECT_EQ(TimeTools::GetShortDate(), 20200309);

    if (savedZone) {
        setenv("TZ", savedZone->c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

}  // namespace
