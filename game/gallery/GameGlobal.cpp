#include "game/gallery/GameGlobal.h"

#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GameData.h"
#include "game/core/ProgressBatch.h"
#include "game/gallery/GalleryPanel.h"

GameGlobal* GameGlobal::instance = nullptr;

GameGlobal& GameGlobal::CreatePersistent() {
    if (instance) return *instance;
    engine::Node& node = engine::SceneManager::Get().CreateRoot("GameGlobal");
    engine::SceneManager::Get().MakePersistent(node);
    return node.AddComponent<GameGlobal>();
}

GameGlobal::~GameGlobal() { OnDestroy(); }

void GameGlobal::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void GameGlobal::Awake() {
    instance = this;
    StartRoutine(IncomeTick());
}

engine::Routine GameGlobal::IncomeTick() {
    for (;;) {
        co_await engine::Wait(kTickSeconds);
        PayTick();
    }
}

void GameGlobal::PayTick() {
    // Before the progress is read, a written running time would hide the time away.
    if (!GameData::isInit) return;
    const int pay = GameData::gallery_login_income() / kTicksPerMinute;
    {
        // The running mark and the coins it stands for go together: a kill between them
        // would drop the tick's coins, or count its time as offline besides.
        ProgressBatch tick("income tick");
        GameData::RefreshLogoutTime();
        GameData::SetCoin(pay);
    }
    GameData::AddOnlineIncome(pay);
    if (GalleryPanel* gallery = GalleryPanel::GetInstance()) gallery->ShowOnlineIncome();
}
