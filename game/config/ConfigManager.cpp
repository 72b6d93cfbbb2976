/*
 * Fills the static content tables once and groups the pictures by category; the classify table,
 * set first, doubles as the mark that loading was started.
 */
#include "game/config/ConfigManager.h"

void ConfigManager::InitTextureConfig() {
    if (classify) return;
    Load(classify);
    classify_dict = {};
    Load(config_texture);
    IndexPicturesByCategory();
    Load(frame_manager);
    Load(gallery_manager);
    Load(level_manager);
    Load(price_manager);
    Load(words_manager);
}

void ConfigManager::IndexPicturesByCategory() {
    for (const Config_Texture& texture : config_texture->dict) {
        // Add changes nothing for a category already present, so the Find below cannot return
        // null.
        classify_dict.Add(texture.classify, Config_ClassifyData(texture.classify));
        classify_dict.Find(texture.classify)->AddTexture(texture);
    }
}

void ConfigManager::ResetForTesting() {
    classify_dict = {};
    classify.reset();
    config_texture.reset();
    frame_manager.reset();
    gallery_manager.reset();
    level_manager.reset();
    price_manager.reset();
    words_manager.reset();
}
