/*
 * Forwards the device calls to one shared backend; toasts and vibrations are logged here first, so
 * the log has them whichever backend is installed.
 */
#include "engine/device/Device.h"

#include "engine/core/Log.h"
#include "engine/platform/PlatformDevice.h"

namespace engine {
namespace {

std::unique_ptr<DeviceBackend>& Backend() {
    // Made on first use, even when that use is SetBackend, which then replaces it at once.
    static std::unique_ptr<DeviceBackend> backend = MakePlatformDevice();
    return backend;
}

}  // namespace

void Device::Toast(const std::string& text) {
    Log::Info("toast: " + text);
    Backend()->Toast(text);
}

void Device::Vibrate(int milliseconds) {
    Log::Info("vibrate: " + std::to_string(milliseconds));
    Backend()->Vibrate(milliseconds);
}

bool Device::Share(const std::filesystem::path& imageFile) { return Backend()->Share(imageFile); }

void Device::DownloadImage(const std::string& url, std::function<void(std::shared_ptr<Bitmap>)> done) {
    Backend()->DownloadImage(url, std::move(done));
}

void Device::SetBackend(std::unique_ptr<DeviceBackend> backend) {
    // The old backend is destroyed by this assignment.
    Backend() = backend ? std::move(backend) : MakePlatformDevice();
}

}  // namespace engine
