#pragma once
#include "engine/device/DeviceBackend.h"

namespace engine {

// Desktop stand-ins: toasts and shakes are drawn by the renderer from ScreenEffects, a share
// writes the file and names it in the log, downloads read local files (there is no network).
class DesktopDevice : public DeviceBackend {
public:
    void Toast(const std::string& text) override;
    void Vibrate(int milliseconds) override;
    bool Share(const std::filesystem::path& imageFile) override;
    void DownloadImage(const std::string& url, std::function<void(std::shared_ptr<Bitmap>)> done) override;
};

}  // namespace engine
