#include "game/core/GameBoot.h"

#include "engine/storage/Prefs.h"
#include "game/config/ConfigManager.h"
#include "game/config/Texts.h"
#include "game/core/AndroidTools.h"
#include "game/core/GameData.h"

void GameBoot::LoadTables() {
    WarnWhenProgressCannotBeSaved();
    ConfigManager::InitTextureConfig();
}

void GameBoot::LoadTablesAndProgress() {
    LoadTables();
    GameData::IintGame();
}

// The game plays on without saving (the reason is in the log); the player must know that
// what they do now will not be there next time.
void GameBoot::WarnWhenProgressCannotBeSaved() {
    engine::Prefs::OnCannotSave(
        [](const std::string&) { TkFramework::AndroidTools::Instance().ShowToast(Texts::Get(kCannotSaveToast)); });
}
