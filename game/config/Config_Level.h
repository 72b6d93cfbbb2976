/*
 * Ties the columns of the gallery level prices to record members, so the shared table template can
 * load the rows and find them by id.
 */
#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "game/config/ConfigField.h"
#include "game/config/ConfigTableManager.h"

// Coin price of raising the gallery to level id (2..10).
struct Config_Level {
    static constexpr const char* kTable = "Config_Level";
    int32_t id = 0;
    // 64 bits wide, so a price may exceed 2147483647.
    int64_t price = 0;

    static constexpr auto Fields() {
        using F = Config_Level;
        return std::tuple{QoFramework::ConfigField<F, int32_t>{"id", &F::id},
                          QoFramework::ConfigField<F, int64_t>{"price", &F::price}};
    }
};
using Config_LevelManager = ConfigTableManager<Config_Level>;
