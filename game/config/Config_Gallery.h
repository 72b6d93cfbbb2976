#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "game/config/ConfigField.h"
#include "game/config/ConfigTableManager.h"

// Coin price of the n-th gallery frame bought (id = n), whichever frame it is.
struct Config_Gallery {
    static constexpr const char* kTable = "Config_Gallery";
    int32_t id = 0;
    int64_t price = 0;

    static constexpr auto Fields() {
        using F = Config_Gallery;
        return std::tuple{QoFramework::ConfigField<F, int32_t>{"id", &F::id},
                          QoFramework::ConfigField<F, int64_t>{"price", &F::price}};
    }
};
using Config_GalleryManager = ConfigTableManager<Config_Gallery>;
