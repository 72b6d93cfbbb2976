/*
 * Gives the shared table template its record for picture prices, looked up by star level through
 * the id.
 */
#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "game/config/ConfigField.h"
#include "game/config/ConfigTableManager.h"

// Coin price of opening a coin-locked picture of star level id.
struct Config_Price {
    static constexpr const char* kTable = "Config_Price";
    int32_t id = 0;
    int64_t price = 0;

    // Columns are read in this order up to the first failure, so a bad id hides a bad price in the
    // log.
    static constexpr auto Fields() {
        using F = Config_Price;
        return std::tuple{QoFramework::ConfigField<F, int32_t>{"id", &F::id},
                          QoFramework::ConfigField<F, int64_t>{"price", &F::price}};
    }
};
using Config_PriceManager = ConfigTableManager<Config_Price>;
