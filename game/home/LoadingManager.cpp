#include "game/home/LoadingManager.h"

#include "engine/scene/SceneManager.h"
#include "game/core/GameData.h"
#include "game/core/SceneId.h"
#include "game/services/SDKManager.h"

void LoadingManager::PrepareRun() {
    GameData::IintGame();
    // The only reading of the switch in a run (a factory reset comes back here): ads that
    // come on later stay off until the next start.
    static bool switchRead = false;
    if (switchRead) return;
    SDKManager* sdk = SDKManager::GetInstance();
    if (!sdk) return;
    GameData::is_has_a = sdk->GetSwitch();
    switchRead = true;
}

void LoadingManager::Awake() {
    PrepareRun();
    After(kShowSeconds, [this] { EnterGame(); });
}

void LoadingManager::EnterGame() { engine::SceneManager::Get().LoadScene(kHomeScene); }
