/*
 * Ties the names a layout can use to the gallery's C++ classes and to panel methods, five
 * components first and then a small table of handlers.
 */
#include "game/gallery/GalleryRegistry.h"

#include <utility>

#include "engine/layout/LayoutRegistry.h"
#include "game/gallery/FrameCell.h"
#include "game/gallery/FrameScroller.h"
#include "game/gallery/GalleryFrame.h"
#include "game/gallery/GalleryPanel.h"
#include "game/gallery/ManObj.h"

void RegisterGalleryLayouts() {
    using engine::LayoutRegistry;
    LayoutRegistry::RegisterComponent<GalleryPanel>("GalleryPanel");
    LayoutRegistry::RegisterComponent<GalleryFrame>("GalleryFrame");
    LayoutRegistry::RegisterComponent<FrameScroller>("FrameScroller");
    LayoutRegistry::RegisterComponent<FrameCell>("FrameCell");
    LayoutRegistry::RegisterComponent<ManObj>("ManObj");
    // The pointer type admits only GalleryPanel methods that return void and take no arguments, so
    // ShowUnlock, for instance, cannot be listed here.
    const std::pair<const char*, void (GalleryPanel::*)()> handlers[] = {
        {"HideUnlock", &GalleryPanel::HideUnlock},
        {"ShowCoinPanel", &GalleryPanel::ShowCoinPanel},
        {"HideCoinPanel", &GalleryPanel::HideCoinPanel},
        {"GetCoinClick", &GalleryPanel::GetCoinClick},
    };
    for (const auto& [name, handler] : handlers) LayoutRegistry::RegisterHandler<GalleryPanel>(name, handler);
}
