#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "game/config/ConfigField.h"
#include "game/config/ConfigTableManager.h"

// A text the game shows (a toast, a question, a label it composes), found by its key. Values
// the code knows only at run time stand in the text as "{name}" placeholders.
struct Config_Texts {
    static constexpr const char* kTable = "Config_Texts";
    int32_t id = 0;
    std::string key;
    std::string text;

    static constexpr auto Fields() {
        using F = Config_Texts;
        return std::tuple{QoFramework::ConfigField<F, int32_t>{"id", &F::id},
                          QoFramework::ConfigField<F, std::string>{"key", &F::key},
                          QoFramework::ConfigField<F, std::string>{"text", &F::text}};
    }
};
using Config_TextsManager = ConfigTableManager<Config_Texts>;
