/*
 * Picks DesktopDevice as the desktop's backend and gives the caller ownership.
 */
#include "engine/platform/PlatformDevice.h"

#include "engine/device/DesktopDevice.h"

namespace engine {

std::unique_ptr<DeviceBackend> MakePlatformDevice() { return std::make_unique<DesktopDevice>(); }

}  // namespace engine
