/*
 * Reads a V4L2 camera through libv4l2 as RGB pictures. Start opens the device, agrees on a format,
 * maps the driver's buffers and queues them, then starts the stream; Frame takes the filled
 * buffers out, converts the newest and hands them back. A step of Start that fails goes through
 * Fail, which logs errno and calls Stop, so Stop has to cope with a half-finished start. The last
 * converted picture stays in frame_ until Stop drops it.
 */
#include "engine/platform/desktop/V4l2CameraFeed.h"

#include <fcntl.h>
#include <libv4l2.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kMaxDeviceNumber = 64;

bool CanCapture(const v4l2_capability& cap) {
    // device_caps describes the opened node alone, capabilities the whole device, whose other
    // nodes may do something else; a driver that fills in the former sets V4L2_CAP_DEVICE_CAPS.
    const std::uint32_t caps = (cap.capabilities & V4L2_CAP_DEVICE_CAPS) ? cap.device_caps : cap.capabilities;
    return (caps & V4L2_CAP_VIDEO_CAPTURE) && (caps & V4L2_CAP_STREAMING);
}

}  // namespace

std::vector<std::string> V4l2CameraFeed::FindCaptureDevices() {
    std::vector<std::string> found;
    for (int i = 0; i < kMaxDeviceNumber; ++i) {
        const std::string device = "/dev/video" + std::to_string(i);
        std::error_code ec;
        if (!std::filesystem::exists(device, ec)) continue;
        const int fd = ::open(device.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        v4l2_capability cap{};
        if (::ioctl(fd, VIDIOC_QUERYCAP, &cap) == 0 && CanCapture(cap)) found.push_back(device);
        ::close(fd);
    }
    return found;
}

// Repeats a call that a signal interrupted; any other error stays in errno for Fail or for Frame's
// EAGAIN test.
bool V4l2CameraFeed::Ioctl(unsigned long request, void* arg) const {
    int r;
    do r = v4l2_ioctl(fd_, request, arg);
    while (r < 0 && errno == EINTR);
    return r >= 0;
}

bool V4l2CameraFeed::Fail(const std::string& what) {
    // errno is read before Stop, whose own calls may overwrite it.
    Log::Error("camera " + device_ + ": " + what + ": " + std::strerror(errno));
    Stop();
    return false;
}

bool V4l2CameraFeed::Start() {
    Stop();
    // Never waits, and a terminal named as a camera does not become this process's own.
    fd_ = v4l2_open(device_.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) return Fail("cannot open");
    v4l2_capability cap{};
    if (!Ioctl(VIDIOC_QUERYCAP, &cap)) return Fail("not a video device");
    if (!CanCapture(cap)) {
        // No call failed here, so errno is set by hand for Fail to print.
        errno = ENODEV;
        return Fail("cannot capture pictures");
    }
    if (!SetFormat() || !MapBuffers()) return false;
    v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    if (!Ioctl(VIDIOC_STREAMON, &type)) return Fail("cannot start streaming");
    streaming_ = true;
    Log::Info("camera " + device_ + ": " + std::to_string(width_) + " x " + std::to_string(height_));
    return true;
}

bool V4l2CameraFeed::SetFormat() {
    v4l2_format fmt{};
    fmt.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    fmt.fmt.pix.width = kWantedWidth;
    fmt.fmt.pix.height = kWantedHeight;
    fmt.fmt.pix.pixelformat = V4L2_PIX_FMT_RGB24;  // libv4l2 converts from the device's own format
    fmt.fmt.pix.field = V4L2_FIELD_ANY;
    if (!Ioctl(VIDIOC_S_FMT, &fmt)) return Fail("cannot set the RGB format");
    if (fmt.fmt.pix.pixelformat != V4L2_PIX_FMT_RGB24) {
        errno = EINVAL;
        return Fail("no RGB conversion");
    }
    // The driver may change the wanted size, so the one it answered with counts. A row is at least
    // three bytes per pixel: a width of 640 gives a pitch of 1920 even if the driver reports 0.
    width_ = static_cast<int>(fmt.fmt.pix.width);
    height_ = static_cast<int>(fmt.fmt.pix.height);
    pitch_ = std::max(static_cast<int>(fmt.fmt.pix.bytesperline), width_ * 3);
    return true;
}

bool V4l2CameraFeed::MapBuffers() {
    v4l2_requestbuffers req{};
    req.count = kBuffers;
    req.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    req.memory = V4L2_MEMORY_MMAP;
    if (!Ioctl(VIDIOC_REQBUFS, &req) || req.count == 0) return Fail("cannot get buffers");
    // The driver may grant another number than kBuffers. Buffer i lands at buffers_[i], which lets
    // Frame look it up by the driver's index.
    for (unsigned i = 0; i < req.count; ++i) {
        v4l2_buffer buf{};
        buf.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        buf.memory = V4L2_MEMORY_MMAP;
        buf.index = i;
        if (!Ioctl(VIDIOC_QUERYBUF, &buf)) return Fail("cannot query a buffer");
        void* start = v4l2_mmap(nullptr, buf.length, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, buf.m.offset);
        if (start == MAP_FAILED) return Fail("cannot map a buffer");
        // Recorded before it is queued, so that Stop unmaps it if queueing fails.
        buffers_.push_back({start, buf.length});
        if (!Ioctl(VIDIOC_QBUF, &buf)) return Fail("cannot queue a buffer");
    }
    return true;
}

void V4l2CameraFeed::Stop() {
    if (fd_ >= 0 && streaming_) {
        v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        Ioctl(VIDIOC_STREAMOFF, &type);
    }
    streaming_ = false;
    for (const Buffer& b : buffers_) v4l2_munmap(b.start, b.length);
    buffers_.clear();
    if (fd_ >= 0) {
        // Releasing the buffers before closing lets the driver hand the camera to others at once.
        v4l2_requestbuffers req{};
        req.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        req.memory = V4L2_MEMORY_MMAP;
        Ioctl(VIDIOC_REQBUFS, &req);
        v4l2_close(fd_);
    }
    fd_ = -1;
    frame_.reset();
}

std::shared_ptr<const RgbImage> V4l2CameraFeed::Frame() {
    if (!streaming_) return frame_;
    // Take every buffer that is ready and keep only the newest, so the preview never lags.
    std::optional<v4l2_buffer> newest;
    for (;;) {
        v4l2_buffer buf{};
        buf.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        buf.memory = V4L2_MEMORY_MMAP;
        if (!Ioctl(VIDIOC_DQBUF, &buf)) {
            if (errno != EAGAIN) Log::Error("camera " + device_ + ": lost a frame: " + std::strerror(errno));
            break;
        }
        // The older picture goes back to the driver unconverted.
        if (newest) Ioctl(VIDIOC_QBUF, &*newest);
        newest = buf;
    }
    if (!newest) return frame_;
    if (newest->index < buffers_.size()) Convert(buffers_[newest->index], newest->bytesused);
    // Only after Convert has copied the picture, as the driver may refill a queued buffer at any
    // time.
    Ioctl(VIDIOC_QBUF, &*newest);
    return frame_;
}

void V4l2CameraFeed::Convert(const Buffer& buffer, size_t used) {
    // The last row needs no padding: 640 x 480 with a pitch of 2048 needs 2048 * 479 + 1920 =
    // 982912 bytes. A used count of 0 is taken as a full buffer.
    const size_t needed = static_cast<size_t>(pitch_) * (height_ - 1) + static_cast<size_t>(width_) * 3;
    if (std::min(used ? used : buffer.length, buffer.length) < needed) return;  // a short frame is dropped
    frame_ = std::make_shared<const RgbImage>(SensorFrame::FromUprightTopDown(
        static_cast<const std::uint8_t*>(buffer.start), width_, height_, pitch_, mount_));
}

}  // namespace engine
