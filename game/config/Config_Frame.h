#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "game/config/ConfigField.h"
#include "game/config/ConfigTableManager.h"

// Where one gallery frame hangs on its wall; id is the gallery slot index + 1.
struct Config_Frame {
    static constexpr const char* kTable = "Config_Frame";
    int32_t id = 0;
    int32_t pos_x = 0;
    int32_t pos_y = 0;

    static constexpr auto Fields() {
        using F = Config_Frame;
        return std::tuple{QoFramework::ConfigField<F, int32_t>{"id", &F::id},
                          QoFramework::ConfigField<F, int32_t>{"pos_x", &F::pos_x},
                          QoFramework::ConfigField<F, int32_t>{"pos_y", &F::pos_y}};
    }
};
using Config_FrameManager = ConfigTableManager<Config_Frame>;
