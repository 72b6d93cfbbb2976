/*
 * Hands camera listing and opening to the browser's feed; the caller owns the returned feed and
 * must start it.
 */
#include "engine/platform/CaptureDevices.h"

#include "engine/platform/web/BrowserCameraFeed.h"

namespace engine {

std::vector<std::string> CaptureDevices::Find() { return BrowserCameraFeed::Find(); }

std::unique_ptr<CameraFeed> CaptureDevices::Open(const std::string& device, CameraMount mount) {
    return std::make_unique<BrowserCameraFeed>(device, mount);
}

}  // namespace engine
