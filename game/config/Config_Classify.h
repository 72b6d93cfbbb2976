#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "game/config/ConfigField.h"
#include "game/config/ConfigTableManager.h"

// A picture category.
struct Config_Classify {
    static constexpr const char* kTable = "Config_Classify";
    int32_t id = 0;
    std::string classify;  // display name of the category row
    std::string path;      // resource folder of its pictures, ending in "/"

    static constexpr auto Fields() {
        using F = Config_Classify;
        return std::tuple{QoFramework::ConfigField<F, int32_t>{"id", &F::id},
                          QoFramework::ConfigField<F, std::string>{"classify", &F::classify},
                          QoFramework::ConfigField<F, std::string>{"path", &F::path}};
    }
};
using Config_ClassifyManager = ConfigTableManager<Config_Classify>;
