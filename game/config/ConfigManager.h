#pragma once

#include <optional>

#include "game/config/Config_Classify.h"
#include "game/config/Config_ClassifyData.h"
#include "game/config/Config_Frame.h"
#include "game/config/Config_Gallery.h"
#include "game/config/Config_Level.h"
#include "game/config/Config_Price.h"
#include "game/config/Config_Texture.h"
#include "game/config/Config_Words.h"
#include "game/config/OrderedIdMap.h"

// The content tables, loaded once per process and never changed afterwards. The income
// table is not here: the progress store loads its own.
class ConfigManager {
public:
    // Enumerates categories in the order they first occur in the picture table; a category
    // without pictures is absent.
    static inline OrderedIdMap<Config_ClassifyData> classify_dict;
    static inline std::optional<Config_ClassifyManager> classify;
    static inline std::optional<Config_TextureManager> config_texture;
    static inline std::optional<Config_FrameManager> frame_manager;
    static inline std::optional<Config_GalleryManager> gallery_manager;
    static inline std::optional<Config_LevelManager> level_manager;
    static inline std::optional<Config_PriceManager> price_manager;
    static inline std::optional<Config_WordsManager> words_manager;

    // Loads every table the first time; later calls keep what is loaded.
    static void InitTextureConfig();

    // Tests stand in for a fresh process with this; the game itself never unloads its tables.
    static void ResetForTesting();

private:
    static void IndexPicturesByCategory();
    template <class Manager>
    static void Load(std::optional<Manager>& manager) {
        manager.emplace().LoadData();
    }
};
