#pragma once

#include <cstdint>

namespace TkFramework {

// The game's two readings of the wall clock. Both follow the engine's wall clock, so
// --clock and tests decide what "now" is.
class TimeTools {
public:
    // Unix time in seconds, or in milliseconds when isMicrosecond is true (the flag's name is
    // historical), rounded half to even.
    static int64_t GetCurrentTimestamp(bool isMicrosecond);

    // Today's UTC date as yyyyMMdd; the sign-in day turns at midnight UTC, not local midnight.
    static int GetShortDate();

private:
    static int64_t RoundHalfToEven(double value);
};

}  // namespace TkFramework
