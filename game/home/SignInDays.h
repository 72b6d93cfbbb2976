#pragma once
#include <vector>

// What each of the seven sign-in days gives, what its cell reads and what the reward
// pop-up shows for it, in the order the pop-up shows them.
struct SignInDay {
    struct Shown {
        const char* type;  // a reward kind of the pop-up
        int count;
        const char* icon;  // node inside the sign-in box whose picture the pop-up shows
    };
    struct Caption {
        const char* child;  // label inside the day's cell
        const char* text;
    };
    enum class Paintings {
        None,
        SignInPair,  // opens the two famous paintings of the sign-in
        OneLocked,   // opens the first painting still locked, or pays its worth
    };
    int coins = 0;
    int guns = 0;
    int autos = 0;
    Paintings paintings = Paintings::None;
    std::vector<Shown> shown;
    std::vector<Caption> captions;

    static constexpr int kDays = 7;
    // Day 1 to 7; nullptr for any other day.
    static const SignInDay* Of(int day);
};
