#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/device/CameraFeed.h"

namespace engine {

// The platform's own cameras: on the desktop the V4L2 capture devices (/dev/video0 ...);
// a browser page has none of those (its camera would be the page's, not a device file).
class CaptureDevices {
public:
    // The capture devices present now, in the platform's order.
    static std::vector<std::string> Find();
    // A feed on that device, not started; nullptr when the platform has no such devices.
    static std::unique_ptr<CameraFeed> Open(const std::string& device, CameraMount mount);
};

}  // namespace engine
