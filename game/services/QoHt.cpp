/*
 * Fills two buttons with the apps the SDK promotes, or hides them when there is nothing to show.
 * Start finds the buttons, loads the library, fetches both apps and hands each pair to Present,
 * which connects the click and begins the icon download. The picture arrives later in a callback,
 * and ShowIcon puts it on the button.
 */
#include "game/services/QoHt.h"

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/image/Bitmap.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/services/QoGames.h"
#include "game/services/QoUtils.h"
#include "game/services/QoplayLibrary.h"
#include "game/services/SDKManager.h"

void QoHt::Start() {
    const SDKManager* facade = SDKManager::GetInstance();
    // Without a facade or outside Native mode the buttons are left just as the layout has them,
    // neither hidden nor filled.
    if (!facade || facade->Mode() != ServiceMode::Native) return;
    FindButtons();
    if (!qoplay::QoplayLibrary::Load()) {
        // Without the SDK there is nothing to promote: no empty icons on the screen.
        engine::Log::Warning("no native SDK: promoted app icons hidden");
        // FindButtons has to run before this, or there would be no pointers to hide the buttons
        // through.
        HideBoth();
        return;
    }
    iPromoteAppData_1 = Fetch("1");
    iPromoteAppData_2 = Fetch("2");
    Present(icon_1, iPromoteAppData_1.get(), "1");
    Present(icon_2, iPromoteAppData_2.get(), "2");
}

// A button that is already set is kept. If a child node is missing its pointer stays null, and the
// later steps skip it.
void QoHt::FindButtons() {
    if (!icon_1)
        if (engine::Node* found = node().Find("icon_1")) icon_1 = found->GetComponent<engine::Button>();
    if (!icon_2)
        if (engine::Node* found = node().Find("icon_2")) icon_2 = found->GetComponent<engine::Button>();
}

void QoHt::HideBoth() {
    for (engine::Button* icon : {icon_1, icon_2})
        if (icon) icon->node().SetActive(false);
}

std::unique_ptr<qoplay::IPromoteAppData> QoHt::Fetch(const std::string& position) {
    // Starts as null, so a fetch that assigns nothing looks to Present like a position without an
    // app.
    std::unique_ptr<qoplay::IPromoteAppData> data;
    qoplay::QoUtils::Guard("promoted app " + position, [&] { data = qoplay::QoGames::fetchPromoteAppData(position); });
    return data;
}

void QoHt::Present(engine::Button* icon, const qoplay::IPromoteAppData* data, const std::string& position) {
    if (!data) {
        engine::Log::Info("null_" + position);
        if (icon) icon->node().SetActive(false);
        return;
    }
    if (!icon) return;
    icon->node().SetActive(true);
    // The click uses a plain pointer to data owned by iPromoteAppData_1 or iPromoteAppData_2, so
    // neither may be reset while its button can still be clicked.
    icon->AddListener([data] { qoplay::QoUtils::Guard("open promoted app", [data] { data->open(); }); });
    std::string url;
    qoplay::QoUtils::Guard("promoted app icon", [&] { url = data->getIconUrl(); });
    DownloadIcon(*icon, url);
}

void QoHt::DownloadIcon(engine::Button& icon, const std::string& url) {
    // The callback holds only a weak pointer: once this component is destroyed it has expired, and
    // the captured icon reference is not touched.
    std::weak_ptr<bool> alive = alive_;
    engine::Device::DownloadImage(url, [alive, &icon, url](std::shared_ptr<engine::Bitmap> picture) {
        if (alive.expired()) return;
        if (!picture) {
            // The button keeps the picture the layout gave it.
            engine::Log::Warning("promoted app icon not downloaded: " + url);
            return;
        }
        ShowIcon(icon, std::move(picture));
    });
}

void QoHt::ShowIcon(engine::Button& icon, std::shared_ptr<engine::Bitmap> picture) {
    if (auto* image = icon.node().GetComponent<engine::Image>())
        image->SetSprite(engine::Sprite::Of(std::move(picture), {0.5f, 0.5f}), true);
    // Runs after the sprite is set, so a button that was inactive appears with its new picture.
    if (!icon.node().activeInHierarchy()) {
        icon.node().SetActive(true);
        engine::Log::Info(icon.node().name() + " enabled.");
    }
}
