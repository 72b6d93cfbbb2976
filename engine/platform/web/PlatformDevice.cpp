/*
 * Makes the browser's device the backend, owned by whoever asks for it.
 */
#include "engine/platform/PlatformDevice.h"

#include "engine/platform/web/BrowserDevice.h"

namespace engine {

std::unique_ptr<DeviceBackend> MakePlatformDevice() { return std::make_unique<BrowserDevice>(); }

}  // namespace engine
