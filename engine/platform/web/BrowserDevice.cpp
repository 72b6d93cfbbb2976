#include "engine/platform/web/BrowserDevice.h"

#include <emscripten.h>

#include "engine/device/Device.h"

namespace engine {

namespace {

// The bodies are JavaScript: clang-format would read `===` as C++ and split it.
// clang-format off
EM_JS(int, web_vibrate, (int milliseconds), {
    return typeof navigator.vibrate === 'function' && navigator.vibrate(milliseconds) ? 1 : 0;
});
EM_JS(void, web_share, (const char* path), { Module.shareFile(UTF8ToString(path)); });
// clang-format on

}  // namespace

void BrowserDevice::Vibrate(int milliseconds) {
    if (!web_vibrate(milliseconds)) DesktopDevice::Vibrate(milliseconds);
}

// The page offers the file to the share sheet or as a download, and says which with a toast.
void BrowserDevice::OfferShared(const std::filesystem::path& imageFile) { web_share(imageFile.c_str()); }

}  // namespace engine

// A toast from the page (the share sheet's answer comes after the frame that asked).
extern "C" EMSCRIPTEN_KEEPALIVE void pixelcolor_toast(const char* text) { engine::Device::Toast(text); }
