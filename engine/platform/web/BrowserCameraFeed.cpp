/*
 * Polls a camera that the page runs in JavaScript and turns its pixels into shared images. Start
 * keeps the page's id for the feed, Frame asks the page for state, size and pixels in that order,
 * and Stop gives the id back. When a step yields nothing, Frame returns the last image, null until
 * a first read succeeds.
 */
#include "engine/platform/web/BrowserCameraFeed.h"

#include <emscripten.h>

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* kDevices[] = {"/dev/camera-back", "/dev/camera-front"};
constexpr int kFailed = 2;

// clang-format off
EM_JS(int, web_camera_count, (), { return Module.cameras.count(); });
EM_JS(int, web_camera_open, (int front), { return Module.cameras.open(front ? 'user' : 'environment'); });
EM_JS(int, web_camera_state, (int id), { return Module.cameras.state(id); });
EM_JS(int, web_camera_frame_size, (int id), { return Module.cameras.frameSize(id); });
EM_JS(int, web_camera_read, (int id, unsigned char* rgb, int width, int height), {
    return Module.cameras.read(id, rgb, width, height);
});
EM_JS(void, web_camera_close, (int id), { Module.cameras.close(id); });
// clang-format on

}  // namespace

std::vector<std::string> BrowserCameraFeed::Find() {
    // The clamp keeps the range inside kDevices: a count of 3 gives both paths, a negative one
    // gives none.
    const int count = std::clamp(web_camera_count(), 0, static_cast<int>(std::size(kDevices)));
    return {std::begin(kDevices), std::begin(kDevices) + count};
}

bool BrowserCameraFeed::Start() {
    Stop();
    // The mount alone picks the camera; device_ serves only the log message.
    id_ = web_camera_open(mount_ == CameraMount::Front);
    failureLogged_ = false;
    return true;
}

void BrowserCameraFeed::Stop() {
    if (id_) web_camera_close(id_);
    id_ = 0;
    frame_.reset();
}

std::shared_ptr<const RgbImage> BrowserCameraFeed::Frame() {
    if (!id_) return frame_;
    if (web_camera_state(id_) == kFailed) {
        if (!failureLogged_) Log::Error("camera " + device_ + ": the browser did not open it");
        failureLogged_ = true;
        return frame_;
    }
    const int size = web_camera_frame_size(id_);
    if (size == 0) return frame_;
    // Both sides come packed in one int, width in the upper 16 bits: 41943520 is 640 by 480.
    const int width = size >> 16, height = size & 0xFFFF;
    std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3);
    if (!web_camera_read(id_, rgb.data(), width, height)) return frame_;
    frame_ =
        std::make_shared<const RgbImage>(SensorFrame::FromUprightTopDown(rgb.data(), width, height, width * 3, mount_));
    return frame_;
}

}  // namespace engine
