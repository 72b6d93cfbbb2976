#pragma once
#include "engine/device/DesktopDevice.h"

namespace engine {

// The browser's own device services where it has them: the vibration motor, and the share
// sheet for a file (or a download where the browser cannot share files). Toasts, downloads
// of images and a shake where there is no motor are the desktop's.
class BrowserDevice : public DesktopDevice {
public:
    void Vibrate(int milliseconds) override;

protected:
    void OfferShared(const std::filesystem::path& imageFile) override;
};

}  // namespace engine
