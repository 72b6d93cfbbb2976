#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/device/CameraFeed.h"

namespace engine {

// The platform's own cameras: on the desktop the V4L2 capture devices (/dev/video0 ...), in
// a browser page the browser's cameras (named /dev/camera-back and /dev/camera-front).
class CaptureDevices {
public:
    // The capture devices present now, in the platform's order.
    static std::vector<std::string> Find();
    // A feed on that device, not started.
    static std::unique_ptr<CameraFeed> Open(const std::string& device, CameraMount mount);
};

}  // namespace engine
