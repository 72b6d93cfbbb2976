#pragma once
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "game/services/IPromoteAppData.h"

namespace engine {
class Button;
class Bitmap;
}  // namespace engine

// Two icon buttons that advertise the apps the native SDK promotes at positions "1" and "2".
// The buttons are the child nodes "icon_1" and "icon_2" unless the screen sets them first.
class QoHt : public engine::Component {
public:
    void Start() override;

private:
    engine::Button* icon_1 = nullptr;
    engine::Button* icon_2 = nullptr;
    std::unique_ptr<qoplay::IPromoteAppData> iPromoteAppData_1;
    std::unique_ptr<qoplay::IPromoteAppData> iPromoteAppData_2;
    void FindButtons();
    void HideBoth();
    static std::unique_ptr<qoplay::IPromoteAppData> Fetch(const std::string& position);
    void Present(engine::Button* icon, const qoplay::IPromoteAppData* data, const std::string& position);
    void DownloadIcon(engine::Button& icon, const std::string& url);
    static void ShowIcon(engine::Button& icon, std::shared_ptr<engine::Bitmap> picture);

    // Downloads finish in later frames; they must not touch buttons of a screen that is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
