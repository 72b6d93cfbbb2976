/*
 * Answers the camera calls with V4L2: both the search and the new feed come straight from
 * V4l2CameraFeed.
 */
#include "engine/platform/CaptureDevices.h"

#include "engine/platform/desktop/V4l2CameraFeed.h"

namespace engine {

std::vector<std::string> CaptureDevices::Find() { return V4l2CameraFeed::FindCaptureDevices(); }

std::unique_ptr<CameraFeed> CaptureDevices::Open(const std::string& device, CameraMount mount) {
    return std::make_unique<V4l2CameraFeed>(device, mount);
}

}  // namespace engine
