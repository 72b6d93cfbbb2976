#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "game/config/ConfigField.h"
#include "game/config/ConfigTableManager.h"

// Coins per minute that a hung picture of star level id earns.
struct Config_Income {
    static constexpr const char* kTable = "Config_Income";
    int32_t id = 0;
    int32_t login_income = 0;   // while the game runs
    int32_t logout_income = 0;  // while it is closed

    static constexpr auto Fields() {
        using F = Config_Income;
        return std::tuple{QoFramework::ConfigField<F, int32_t>{"id", &F::id},
                          QoFramework::ConfigField<F, int32_t>{"login_income", &F::login_income},
                          QoFramework::ConfigField<F, int32_t>{"logout_income", &F::logout_income}};
    }
};
using Config_IncomeManager = ConfigTableManager<Config_Income>;
