/*
 * Binds the names used by the start-up and home layouts to C++ component types and member
 * functions. RegisterHomeLayouts is the way in: it registers the loading component, then the home
 * screen's, then those of the panels. The strings are what the layouts refer to, so renaming a
 * method here must leave its string as it is.
 */
#include "game/home/HomeRegistry.h"

#include <utility>

#include "engine/layout/LayoutRegistry.h"
#include "game/home/InsPanel.h"
#include "game/home/LoadingManager.h"
#include "game/home/LoginCell.h"
#include "game/home/MainSceneManager.h"
#include "game/home/OptionPanel.h"
#include "game/services/QoHt.h"
#include "game/ui/ConfirmDialog.h"

namespace {

void RegisterHomeScreen() {
    using engine::LayoutRegistry;
    LayoutRegistry::RegisterComponent<MainSceneManager>("MainSceneManager");
    LayoutRegistry::RegisterComponent<QoHt>("QoHt");  // the promoted apps on the top bar
    LayoutRegistry::RegisterComponent<LoginCell>("LoginCell");
    // Registered apart from the table below because it takes the tab index, while the table's type
    // holds methods without parameters.
    LayoutRegistry::RegisterHandler<MainSceneManager>("RefreshBottom", &MainSceneManager::RefreshBottom);
    const std::pair<const char*, void (MainSceneManager::*)()> handlers[] = {
        {"CloseReward", &MainSceneManager::CloseReward},
        {"OnGetLogoutIncome", &MainSceneManager::OnGetLogoutIncome},
        {"OnGetLogoutIncomeM", &MainSceneManager::OnGetLogoutIncomeM},
        {"OpenTeachScene", &MainSceneManager::OpenTeachScene},
        {"OnInsButtonClick", &MainSceneManager::OnInsButtonClick},
        {"OnLoginAwardOpen", &MainSceneManager::OnLoginAwardOpen},
        {"OnLoginAwardClose", &MainSceneManager::OnLoginAwardClose},
        {"OnGetLoginAward", &MainSceneManager::OnGetLoginAward},
    };
    for (const auto& [name, handler] : handlers) LayoutRegistry::RegisterHandler<MainSceneManager>(name, handler);
}

void RegisterPanels() {
    using engine::LayoutRegistry;
    LayoutRegistry::RegisterComponent<OptionPanel>("OptionPanel");
    // A pointer to a member carries its class in its type, so OptionPanel's methods need a table
    // of their own.
    const std::pair<const char*, void (OptionPanel::*)()> options[] = {
        {"OnVibrate", &OptionPanel::OnVibrate},
        {"OnBgm", &OptionPanel::OnBgm},
        {"OnAudio", &OptionPanel::OnAudio},
        {"OnResetClick", &OptionPanel::OnResetClick},
    };
    for (const auto& [name, handler] : options) LayoutRegistry::RegisterHandler<OptionPanel>(name, handler);
    LayoutRegistry::RegisterComponent<ConfirmDialog>("ConfirmDialog");
    LayoutRegistry::RegisterComponent<InsPanel>("InsPanel");
    LayoutRegistry::RegisterHandler<InsPanel>("OnCloseButtonClick", &InsPanel::OnCloseButtonClick);
}

}  // namespace

// Call this before loading a layout that names these components or handlers.
void RegisterHomeLayouts() {
    engine::LayoutRegistry::RegisterComponent<LoadingManager>("LoadingManager");
    RegisterHomeScreen();
    RegisterPanels();
}
