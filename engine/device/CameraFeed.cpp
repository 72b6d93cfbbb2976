/*
 * Plays one photo as a camera: Start opens a reader, Frame advances it, and the finished frame is
 * handed out again until Stop.
 */
#include "engine/device/CameraFeed.h"

namespace engine {

bool FileCameraFeed::Start() {
    // A restart also drops the old frame, so Frame gives null until the photo is read anew.
    Stop();
    reading_ = PhotoFrameReader::Open(file_, mount_);
    return reading_ != nullptr;
}

void FileCameraFeed::Stop() {
    reading_.reset();
    frame_.reset();
}

std::shared_ptr<const RgbImage> FileCameraFeed::Frame() {
    if (!reading_) return frame_;
    const PhotoReader::Progress progress = reading_->Read();
    if (progress == PhotoReader::Progress::Reading) return frame_;
    if (progress == PhotoReader::Progress::Done) frame_ = reading_->frame();
    reading_.reset();  // a damaged photo was logged: the camera stays dark
    return frame_;
}

}  // namespace engine
