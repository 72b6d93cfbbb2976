#include "engine/device/DesktopDevice.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/device/ScreenEffects.h"
#include "engine/platform/FolderWindow.h"
#include "engine/scene/FrameLoop.h"

namespace engine {

void DesktopDevice::Toast(const std::string& text) { ScreenEffects::ShowToast(text); }

void DesktopDevice::Vibrate(int milliseconds) {
    // No motor on a desktop: shake the view for a moment instead, at least 0.15 s to be seen.
    ScreenEffects::Shake(std::max(0.15f, milliseconds / 1000.f));
}

bool DesktopDevice::Share(const std::filesystem::path& imageFile) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(imageFile, ec)) {
        Log::Error("share: no such file " + imageFile.string());
        return false;
    }
    Log::Info("share: " + imageFile.string());
    OfferShared(imageFile);
    return true;
}

// The desktop's share sheet: say where the file is, and in a window show its folder.
void DesktopDevice::OfferShared(const std::filesystem::path& imageFile) {
    Device::Toast("已保存到 " + imageFile.string());
    if (revealFolders()) FolderWindow::Open(imageFile.parent_path());
}

bool& DesktopDevice::revealFolders() {
    static bool reveal = false;
    return reveal;
}

void DesktopDevice::DownloadImage(const std::string& url, std::function<void(std::shared_ptr<Bitmap>)> done) {
    constexpr std::string_view kFileScheme = "file://";
    std::string path = url;
    if (path.rfind(kFileScheme, 0) == 0) path = path.substr(kFileScheme.size());
    else if (path.find("://") != std::string::npos) path.clear();  // no network on this build
    std::shared_ptr<Bitmap> image = path.empty() ? nullptr : Bitmap::LoadFile(path);
    if (!image) Log::Error("download failed: " + url);
    // Answers come in a later frame, as a real download would.
    FrameLoop::Post([done = std::move(done), image] { done(image); });
}

}  // namespace engine
