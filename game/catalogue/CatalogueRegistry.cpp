/*
 * Ties the text names used by layouts to the catalogue's component classes and to the unlock
 * dialog's button methods. RegisterCatalogueLayouts enters the six components first, then the
 * three UnlockPanel handlers in a loop.
 */
#include "game/catalogue/CatalogueRegistry.h"

#include <utility>

#include "engine/layout/LayoutRegistry.h"
#include "game/catalogue/ClassifyCell.h"
#include "game/catalogue/ClassifyScroller.h"
#include "game/catalogue/ScrollViewLayers.h"
#include "game/catalogue/TextureCell.h"
#include "game/catalogue/TextureCellManager.h"
#include "game/catalogue/UnlockPanel.h"

void RegisterCatalogueLayouts() {
    using engine::LayoutRegistry;
    LayoutRegistry::RegisterComponent<ClassifyScroller>("ClassifyScroller");
    LayoutRegistry::RegisterComponent<ClassifyCell>("ClassifyCell");
    LayoutRegistry::RegisterComponent<TextureCellManager>("TextureCellManager");
    LayoutRegistry::RegisterComponent<TextureCell>("TextureCell");
    LayoutRegistry::RegisterComponent<ScrollViewLayers>("ScrollViewLayers");
    LayoutRegistry::RegisterComponent<UnlockPanel>("UnlockPanel");
    // One loop can serve these methods because they take no arguments and return nothing; a
    // handler with another signature would not fit the table.
    const std::pair<const char*, void (UnlockPanel::*)()> handlers[] = {
        {"OnBuyByAd", &UnlockPanel::OnBuyByAd},
        {"OnBuy", &UnlockPanel::OnBuy},
        {"OnGiveUp", &UnlockPanel::OnGiveUp},
    };
    for (const auto& [name, handler] : handlers) LayoutRegistry::RegisterHandler<UnlockPanel>(name, handler);
}
