#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "game/config/ConfigField.h"
#include "game/config/ConfigTableManager.h"

// A visitor phrase; ids run 1..N without gaps so one can be drawn at random.
struct Config_Words {
    static constexpr const char* kTable = "Config_Words";
    int32_t id = 0;
    std::string words;

    static constexpr auto Fields() {
        using F = Config_Words;
        return std::tuple{QoFramework::ConfigField<F, int32_t>{"id", &F::id},
                          QoFramework::ConfigField<F, std::string>{"words", &F::words}};
    }
};
using Config_WordsManager = ConfigTableManager<Config_Words>;
