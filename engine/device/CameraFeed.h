#pragma once
#include <filesystem>
#include <memory>

#include "engine/device/PhotoFrameReader.h"
#include "engine/device/SensorFrame.h"
#include "engine/image/RgbImage.h"

namespace engine {

// A live camera image, polled on the main thread. Frames come as the phone's sensor would
// deliver them (see SensorFrame), rows bottom-first.
class CameraFeed {
public:
    virtual ~CameraFeed() = default;
    virtual bool Start() = 0;  // false: the camera cannot be opened
    virtual void Stop() = 0;
    // The latest image, nullptr before the first. Called once per refresh: a photo feed reads
    // a slice of its file per call, and a folder feed moves on one picture once it is read.
    virtual std::shared_ptr<const RgbImage> Frame() = 0;
};

// A camera that always sees one photo: tests, demos and photos the player imports. Start
// reads only the file's header; the photo is read a slice per frame asked for (a large one
// over several), and the feed has no frame until it is whole.
class FileCameraFeed : public CameraFeed {
public:
    explicit FileCameraFeed(std::filesystem::path file, CameraMount mount = CameraMount::Back)
        : file_(std::move(file)), mount_(mount) {}
    bool Start() override;  // false (logged) when the file is not a photo
    void Stop() override;
    std::shared_ptr<const RgbImage> Frame() override;

private:
    std::filesystem::path file_;
    CameraMount mount_;
    std::unique_ptr<PhotoFrameReader> reading_;
    std::shared_ptr<const RgbImage> frame_;
};

}  // namespace engine
