#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "game/config/Config_Income.h"

// What the pictures hung in the gallery earn: coins a minute online and offline, derived from
// the gallery's slots through the income table, and what the online tick has paid in this
// run. Never stored: it is worked out again from the stored progress.
class GalleryIncome {
public:
    // Works the incomes out again from the ids hung in the gallery's slots.
    void GetIncome(const std::vector<int>& gallery_show);

private:
    // GameData hands these out under the names the game and its tests use.
    friend class GameData;

    const Config_Income* IncomeOfSlot(const std::vector<int>& gallery_show, int index) const;

    int gallery_login_income = 0;    // coins per minute online
    int gallery_logout_income = 0;   // coins per minute offline
    int64_t online_income_coin = 0;  // paid by the tick this run
    std::optional<Config_IncomeManager> income_data_manager;
};
