/*
 * Turns the engine's wall clock into whole Unix time or a date number, both in UTC.
 */
#include "game/core/TimeTools.h"

#include <chrono>
#include <cmath>

#include "engine/core/Time.h"

namespace TkFramework {

int64_t TimeTools::GetCurrentTimestamp(bool isMicrosecond) {
    const double seconds = engine::WallClock::Now();
    return RoundHalfToEven(isMicrosecond ? seconds * 1000.0 : seconds);
}

int TimeTools::GetShortDate() {
    using namespace std::chrono;
    const auto daysSinceEpoch = static_cast<int>(std::floor(engine::WallClock::Now() / 86400.0));
    const year_month_day date{sys_days{days{daysSinceEpoch}}};
    // Month 3 and day 5 add 300 + 5 to the year times 10000.
    return static_cast<int>(date.year()) * 10000 + static_cast<int>(static_cast<unsigned>(date.month())) * 100 +
           static_cast<int>(static_cast<unsigned>(date.day()));
}

int64_t TimeTools::RoundHalfToEven(double value) {
    double whole = std::floor(value);
    const double fraction = value - whole;
    // 2.5 stays 2 because 2 is even, while 3.5 becomes 4; floor keeps the fraction from 0 up to 1
    // for negative values too.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
    return static_cast<int64_t>(whole);
}

}  // namespace TkFramework
