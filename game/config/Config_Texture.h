#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "game/config/ConfigField.h"
#include "game/config/ConfigTableManager.h"

// A picture of the catalogue.
struct Config_Texture {
    static constexpr const char* kTable = "Config_Texture";
    int32_t id = 0;
    std::string name;      // image name inside the category folder, and its progress key
    int32_t level = 0;     // stars 1..5; selects income row, unlock price and visitor weight
    int32_t classify = 0;  // category id
    int32_t ilock = 0;     // how it opens: 0 open, 1 video, 2 coins, 3 gallery level, 4 sign-in

    static constexpr auto Fields() {
        using F = Config_Texture;
        return std::tuple{QoFramework::ConfigField<F, int32_t>{"id", &F::id},
                          QoFramework::ConfigField<F, std::string>{"name", &F::name},
                          QoFramework::ConfigField<F, int32_t>{"level", &F::level},
                          QoFramework::ConfigField<F, int32_t>{"classify", &F::classify},
                          QoFramework::ConfigField<F, int32_t>{"ilock", &F::ilock}};
    }
};
using Config_TextureManager = ConfigTableManager<Config_Texture>;
