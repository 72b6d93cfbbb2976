/*
 * Holds the fixed sign-in table and looks a day up in it. An amount stands in several columns of
 * its row, such as 200 three times on day 1, and these have to be changed together.
 */
#include "game/home/SignInDays.h"

const SignInDay* SignInDay::Of(int day) {
    using enum Paintings;
    static const SignInDay kTable[kDays] = {
        {200, 0, 0, None, {{"coin", 200, "day_1/icon"}}, {{"Text", "x 200"}}},
        {0, 3, 0, None, {{"gun", 3, "day_2/icon"}}, {{"Text", "x 3"}}},
        {0, 0, 0, SignInPair, {{"mh", 1, "day_3/icon"}}, {{"Text", "x 1"}}},
        {500, 0, 0, None, {{"coin", 500, "day_4/icon"}}, {{"Text", "x 500"}}},
        {0, 0, 50, None, {{"auto", 50, "day_5/icon"}}, {{"Text", "x 50"}}},
        {1000, 0, 0, None, {{"coin", 1000, "day_6/icon"}}, {{"Text", "x 1000"}}},
        {1000,
         0,
         100,
         OneLocked,
         {{"coin", 1000, "day_7/icon_1"}, {"auto", 100, "day_7/icon_3"}, {"mh", 1, "day_7/icon_2"}},
         {{"text_1", "x1000"}, {"text_2", "x1"}, {"text_3", "x100"}}},
    };
    // Days count from 1 and the array from 0: day 7 reads entry 6, while 0 and 8 give null.
    return day >= 1 && day <= kDays ? &kTable[day - 1] : nullptr;
}
