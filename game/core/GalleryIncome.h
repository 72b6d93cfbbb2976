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
    // Reads the income table; the incomes are worked out through it.
    void LoadTable();
    const Config_IncomeManager* Table() const { return income_data_manager ? &*income_data_manager : nullptr; }
    // Works the incomes out again from the ids hung in the gallery's slots.
    void GetIncome(const std::vector<int>& gallery_show);
    int LoginIncome() const { return gallery_login_income; }
    int LogoutIncome() const { return gallery_logout_income; }
    int64_t OnlinePaid() const { return online_income_coin; }
    void AddOnlinePaid(int64_t coins);  // stops at the ends of 64 bits

private:
    const Config_Income* IncomeOfSlot(const std::vector<int>& gallery_show, int index) const;

    int gallery_login_income = 0;    // coins per minute online
    int gallery_logout_income = 0;   // coins per minute offline
    int64_t online_income_coin = 0;  // paid by the tick this run
    std::optional<Config_IncomeManager> income_data_manager;
};
