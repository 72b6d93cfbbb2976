/*
 * Fills the layout registry with the board's component types and the button handlers of its two
 * panels. Layouts refer to both by text, so each entry pairs a string with a C++ type or method.
 * RegisterBoardLayouts is the one entry point and runs the two helpers for the types that have
 * handlers.
 */
#include "game/board/BoardRegistry.h"

#include "engine/layout/LayoutRegistry.h"
#include "game/board/ColorBoom.h"
#include "game/board/ColorButton.h"
#include "game/board/FinishPanel.h"
#include "game/board/PixelItem.h"
#include "game/board/PoolsManager.h"
#include "game/board/Scene2DManager.h"
#include "game/board/UI2DManager.h"
#include "game/core/MediaManager.h"
#include "game/picture/TimeLapsePlayer.h"
#include "game/picture/TimeLapsePopup.h"

namespace {

void RegisterControls() {
    using engine::LayoutRegistry;
    LayoutRegistry::RegisterComponent<UI2DManager>("UI2DManager");
    LayoutRegistry::RegisterComponent<ColorButton>("ColorButton");
    // Every handler in the table must be a member taking nothing and returning nothing. The
    // compiler checks the method but not the string, so renaming a method leaves layouts working
    // only while its string stays the same.
    const std::pair<const char*, void (UI2DManager::*)()> handlers[] = {
        {"OnGunButtonClick", &UI2DManager::OnGunButtonClick},
        {"OnAutoButtonClick", &UI2DManager::OnAutoButtonClick},
        {"OnAddGunButtonClick", &UI2DManager::OnAddGunButtonClick},
        {"OnAddAutoButtonClick", &UI2DManager::OnAddAutoButtonClick},
        {"OnLocalButtonClick", &UI2DManager::OnLocalButtonClick},
        {"OnReturnButtonClick", &UI2DManager::OnReturnButtonClick},
        {"OnShareClick", &UI2DManager::OnShareClick},
        {"OnButtonAutoClick", &UI2DManager::OnButtonAutoClick},
    };
    for (const auto& [name, handler] : handlers) LayoutRegistry::RegisterHandler<UI2DManager>(name, handler);
}

// Kept apart from the controls because a handler is registered for the type that owns it: these
// names go with FinishPanel, not UI2DManager.
void RegisterFinishPanel() {
    using engine::LayoutRegistry;
    LayoutRegistry::RegisterComponent<FinishPanel>("FinishPanel");
    const std::pair<const char*, void (FinishPanel::*)()> handlers[] = {
        {"OnReplayClick", &FinishPanel::OnReplayClick},
        {"OnSkipReplay", &FinishPanel::OnSkipReplay},
        {"OnShareGifClick", &FinishPanel::OnShareGifClick},
    };
    for (const auto& [name, handler] : handlers) LayoutRegistry::RegisterHandler<FinishPanel>(name, handler);
}

}  // namespace

// Call it before building a layout that uses these names. A new board component needs its line
// here, and its click handlers a table like those above.
void RegisterBoardLayouts() {
    engine::LayoutRegistry::RegisterComponent<Scene2DManager>("Scene2DManager");
    engine::LayoutRegistry::RegisterComponent<PixelItem>("PixelItem");
    engine::LayoutRegistry::RegisterComponent<PoolsManager>("PoolsManager");
    engine::LayoutRegistry::RegisterComponent<ColorBoom>("ColorBoom");
    engine::LayoutRegistry::RegisterComponent<MediaManager>("MediaManager");
    // The catalogue's and the gallery's pop-ups play time-lapses too.
    engine::LayoutRegistry::RegisterComponent<TimeLapsePlayer>("TimeLapsePlayer");
    engine::LayoutRegistry::RegisterComponent<TimeLapsePopup>("TimeLapsePopup");
    RegisterControls();
    RegisterFinishPanel();
}
