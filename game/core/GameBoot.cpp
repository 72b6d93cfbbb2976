#include "game/core/GameBoot.h"

#include "game/config/ConfigManager.h"
#include "game/core/GameData.h"

void GameBoot::LoadTablesAndProgress() {
  ConfigManager::InitTextureConfig();
  GameData::IintGame();
}
