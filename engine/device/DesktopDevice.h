#pragma once
#include "engine/device/DeviceBackend.h"

namespace engine {

// Desktop stand-ins: toasts and shakes are drawn by the renderer from ScreenEffects, a share
// names the written file in a toast (and, in a window, opens its folder), downloads read
// local files (there is no network).
class DesktopDevice : public DeviceBackend {
public:
    // A window build shows a shared file's folder in the file manager; headless runs do not.
    static void RevealFolders(bool on) { revealFolders() = on; }

    void Toast(const std::string& text) override;
    void Vibrate(int milliseconds) override;
    // Checks that the file is there and logs it, then offers it (OfferShared).
    bool Share(const std::filesystem::path& imageFile) final;
    void DownloadImage(const std::string& url, std::function<void(std::shared_ptr<Bitmap>)> done) override;

protected:
    // Hands a file that is there to the platform's share sheet.
    virtual void OfferShared(const std::filesystem::path& imageFile);

private:
    static bool& revealFolders();
};

}  // namespace engine
