#pragma once
#include <string>
#include <vector>

#include "engine/device/CameraFeed.h"

namespace engine {

// A Video4Linux capture device (/dev/video0), read through libv4l2, which turns whatever the
// device delivers into RGB. Streams through memory-mapped buffers and never blocks: each
// frame request takes the newest buffer the device has filled, or keeps the last frame.
class V4l2CameraFeed : public CameraFeed {
public:
    V4l2CameraFeed(std::string device, CameraMount mount) : device_(std::move(device)), mount_(mount) {}
    ~V4l2CameraFeed() override { Stop(); }
    V4l2CameraFeed(const V4l2CameraFeed&) = delete;
    V4l2CameraFeed& operator=(const V4l2CameraFeed&) = delete;

    bool Start() override;
    void Stop() override;
    std::shared_ptr<const RgbImage> Frame() override;

    // The device's capture nodes, /dev/video0 upwards, that can stream pictures.
    static std::vector<std::string> FindCaptureDevices();

    static constexpr int kWantedWidth = 1280;
    static constexpr int kWantedHeight = 720;
    static constexpr int kBuffers = 4;

private:
    struct Buffer {
        void* start = nullptr;
        size_t length = 0;
    };
    bool Fail(const std::string& what);
    bool Ioctl(unsigned long request, void* arg) const;
    bool SetFormat();
    bool MapBuffers();
    void Convert(const Buffer& buffer, size_t used);

    std::string device_;
    CameraMount mount_;
    int fd_ = -1;
    bool streaming_ = false;
    std::vector<Buffer> buffers_;
    int width_ = 0, height_ = 0, pitch_ = 0;
    std::shared_ptr<const RgbImage> frame_;
};

}  // namespace engine
