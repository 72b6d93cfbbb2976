#include "engine/platform/web/BrowserDevice.h"

#include <emscripten.h>

#include "engine/core/Log.h"
#include "engine/device/Device.h"

namespace engine {

namespace {

EM_JS(int, web_vibrate, (int milliseconds), {
    return typeof navigator.vibrate === 'function' && navigator.vibrate(milliseconds) ? 1 : 0;
});
EM_JS(void, web_share, (const char* path), { Module.shareFile(UTF8ToString(path)); });

}  // namespace

void BrowserDevice::Vibrate(int milliseconds) {
    if (!web_vibrate(milliseconds)) DesktopDevice::Vibrate(milliseconds);
}

// The page offers the file to the share sheet or as a download, and says which with a toast.
bool BrowserDevice::Share(const std::filesystem::path& imageFile) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(imageFile, ec)) {
        Log::Error("share: no such file " + imageFile.string());
        return false;
    }
    Log::Info("share: " + imageFile.string());
    web_share(imageFile.c_str());
    return true;
}

}  // namespace engine

// A toast from the page (the share sheet's answer comes after the frame that asked).
extern "C" EMSCRIPTEN_KEEPALIVE void pixelcolor_toast(const char* text) { engine::Device::Toast(text); }
