#pragma once
#include <string>
#include <vector>

#include "engine/device/CameraFeed.h"

namespace engine {

// A camera of the browser (getUserMedia, web/camera.js): the back one where the device has
// one facing away, else whatever camera the browser gives. Opening is the browser's and
// ends later (the player may be asked first), so Start only asks for it; frames arrive once
// the player allowed it, and a refused or missing camera just delivers none.
class BrowserCameraFeed : public CameraFeed {
public:
    BrowserCameraFeed(std::string device, CameraMount mount) : device_(std::move(device)), mount_(mount) {}
    ~BrowserCameraFeed() override { Stop(); }
    BrowserCameraFeed(const BrowserCameraFeed&) = delete;
    BrowserCameraFeed& operator=(const BrowserCameraFeed&) = delete;

    bool Start() override;
    void Stop() override;
    std::shared_ptr<const RgbImage> Frame() override;

    // The page's cameras, named as device paths so the camera list treats them as devices.
    static std::vector<std::string> Find();

private:
    std::string device_;
    CameraMount mount_;
    int id_ = 0;  // the page's feed, 0 when closed
    bool failureLogged_ = false;
    std::shared_ptr<const RgbImage> frame_;
};

}  // namespace engine
