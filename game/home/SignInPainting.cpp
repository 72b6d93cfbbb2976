/*
 * Settles the painting part of a sign-in reward from the config tables and the preference store.
 * Grant first looks for a painting that has a lock and no record, and writes its record. When none
 * is left it pays the price found by Worth, which ignores the records and so still has an answer
 * once everything is open.
 */
#include "game/home/SignInPainting.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "game/config/ConfigManager.h"
#include "game/core/GameData.h"

namespace {

constexpr const char* kPaintingsFolder = "Paintings/";

// The paintings category's pictures in table order; empty when the tables have no such category.
const std::vector<Config_Texture>& Paintings() {
    // Static because the function returns a reference, which must stay valid after the call.
    static const std::vector<Config_Texture> kNone;
    if (!ConfigManager::classify) return kNone;
    for (const Config_Classify& category : ConfigManager::classify->dict) {
        if (category.path != kPaintingsFolder) continue;
        const Config_ClassifyData* pictures = ConfigManager::classify_dict.Find(category.id);
        return pictures ? pictures->GetTexture() : kNone;
    }
    return kNone;
}

}  // namespace

const Config_Texture* SignInPainting::FirstLocked() {
    for (const Config_Texture& painting : Paintings())
        if (painting.ilock != 0 && !engine::Prefs::HasKey(painting.name)) return &painting;
    return nullptr;
}

std::int64_t SignInPainting::Worth() {
    for (const Config_Texture& painting : Paintings()) {
        if (painting.ilock == 0) continue;
        const Config_Price* price =
            ConfigManager::price_manager ? ConfigManager::price_manager->GetData(painting.level) : nullptr;
        // The first painting with a lock decides alone: if its level has no price, the result is 0
        // and later paintings are not tried.
        if (price) return price->price;
        engine::Log::Warning("no unlock price for level " + std::to_string(painting.level) +
                             ": the sign-in painting pays nothing");
        return 0;
    }
    return 0;
}

std::int64_t SignInPainting::Grant() {
    if (const Config_Texture* painting = FirstLocked()) {
        // FirstLocked checks just whether the key exists, so this write takes the painting out of
        // its search and the next grant moves on to another.
        engine::Prefs::SetString(painting->name, "");
        return 0;
    }
    const std::int64_t worth = Worth();
    if (worth > 0) GameData::SetCoin(worth);
    return worth;
}
