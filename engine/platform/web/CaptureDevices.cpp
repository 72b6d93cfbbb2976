#include "engine/platform/CaptureDevices.h"

#include "engine/core/Log.h"

namespace engine {

std::vector<std::string> CaptureDevices::Find() { return {}; }

std::unique_ptr<CameraFeed> CaptureDevices::Open(const std::string& device, CameraMount) {
    Log::Error("a browser page has no capture device " + device);
    return nullptr;
}

}  // namespace engine
