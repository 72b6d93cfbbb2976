#include "game/board/BoardRegistry.h"

#include "engine/layout/LayoutRegistry.h"
#include "game/board/ColorBoom.h"
#include "game/board/PixelItem.h"
#include "game/board/PoolsManager.h"
#include "game/board/Scene2DManager.h"
#include "game/core/MediaManager.h"

void RegisterBoardLayouts() {
    engine::LayoutRegistry::RegisterComponent<Scene2DManager>("Scene2DManager");
    engine::LayoutRegistry::RegisterComponent<PixelItem>("PixelItem");
    engine::LayoutRegistry::RegisterComponent<PoolsManager>("PoolsManager");
    engine::LayoutRegistry::RegisterComponent<ColorBoom>("ColorBoom");
    engine::LayoutRegistry::RegisterComponent<MediaManager>("MediaManager");
}
