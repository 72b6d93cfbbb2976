/*
 * Ties the names used in layouts to the tutorial's code: first four component types, then the
 * TeachManager methods that buttons call.
 */
#include "game/tutorial/TutorialRegistry.h"

#include <utility>

#include "engine/layout/LayoutRegistry.h"
#include "game/core/MediaManager.h"
#include "game/tutorial/MouseHint.h"
#include "game/tutorial/TeachColorButton.h"
#include "game/tutorial/TeachManager.h"

void RegisterTutorialLayouts() {
    using engine::LayoutRegistry;
    LayoutRegistry::RegisterComponent<TeachManager>("TeachManager");
    LayoutRegistry::RegisterComponent<TeachColorButton>("TeachColorButton");
    LayoutRegistry::RegisterComponent<MediaManager>("MediaManager");
    LayoutRegistry::RegisterComponent<MouseHint>("MouseHint");
    // One table works because these handlers share a signature, with no arguments and no result;
    // TUSE takes a colour and an image, so it cannot join them. The strings must match the layouts
    // as spelled, OnGralleryClick included.
    const std::pair<const char*, void (TeachManager::*)()> handlers[] = {
        {"OnNextClick", &TeachManager::OnNextClick},
        {"OnC1Click", &TeachManager::OnC1Click},
        {"OnC2Click", &TeachManager::OnC2Click},
        {"OnC3Click", &TeachManager::OnC3Click},
        {"OnBtnGunClick", &TeachManager::OnBtnGunClick},
        {"OnBtnAutoClick", &TeachManager::OnBtnAutoClick},
        {"OnGralleryClick", &TeachManager::OnGralleryClick},
        {"OnReturnClick", &TeachManager::OnReturnClick},
    };
    for (const auto& [name, handler] : handlers) LayoutRegistry::RegisterHandler<TeachManager>(name, handler);
}
