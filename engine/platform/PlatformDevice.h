#pragma once
#include <memory>

#include "engine/device/DeviceBackend.h"

namespace engine {

// The device services of the platform the game runs on: the desktop's stand-ins, or the
// browser's own vibration and share sheet in a page.
std::unique_ptr<DeviceBackend> MakePlatformDevice();

}  // namespace engine
