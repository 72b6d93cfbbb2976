// The table loader on any text: every table record type reads it; rows are kept or dropped
// with their reason, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "game/config/ConfigLoadManager.h"
#include "game/config/Config_Classify.h"
#include "game/config/Config_Frame.h"
#include "game/config/Config_Gallery.h"
#include "game/config/Config_Income.h"
#include "game/config/Config_Level.h"
#include "game/config/Config_Price.h"
#include "game/config/Config_Texture.h"
#include "game/config/Config_Words.h"

using QoFramework::ConfigLoadManager;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (engine::Log::SetEchoToStderr(false), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    ConfigLoadManager::Parse<Config_Texture>(text);
    ConfigLoadManager::Parse<Config_Classify>(text);
    ConfigLoadManager::Parse<Config_Frame>(text);
    ConfigLoadManager::Parse<Config_Gallery>(text);
    ConfigLoadManager::Parse<Config_Income>(text);
    ConfigLoadManager::Parse<Config_Level>(text);
    ConfigLoadManager::Parse<Config_Price>(text);
    ConfigLoadManager::Parse<Config_Words>(text);
    return 0;
}
