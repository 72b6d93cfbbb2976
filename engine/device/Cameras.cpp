#include "engine/device/Cameras.h"

#include <algorithm>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/device/FolderCameraFeed.h"
#include "engine/platform/CaptureDevices.h"

namespace engine {
namespace {

enum class SourceKind { Folder, Device, Photo, Refused };

// What a camera source names, judged by what it is, a link followed: a folder of pictures, a
// capture device, or a photo. Anything else (a FIFO, a socket, a block device) would hold the
// main thread in open() and is refused. A name that is not there is a device when it lies
// under /dev/ (a browser's cameras have such names and no file), else a photo that will log
// itself missing.
SourceKind KindOf(const std::string& source) {
    std::error_code ec;
    const auto status = std::filesystem::status(source, ec);
    switch (status.type()) {
        case std::filesystem::file_type::directory:
            return SourceKind::Folder;
        case std::filesystem::file_type::character:
            return SourceKind::Device;
        case std::filesystem::file_type::regular:
            return SourceKind::Photo;
        case std::filesystem::file_type::not_found:
            return source.rfind("/dev/", 0) == 0 ? SourceKind::Device : SourceKind::Photo;
        default:
            return SourceKind::Refused;
    }
}

}  // namespace

std::vector<std::string>& Cameras::sources() {
    static std::vector<std::string> list;
    return list;
}

bool& Cameras::permission() {
    static bool granted = true;
    return granted;
}

void Cameras::Use(std::vector<std::string> list) { sources() = std::move(list); }

void Cameras::UseCaptureDevices() {
    Use(CaptureDevices::Find());
    Log::Info("cameras found: " + std::to_string(List().size()));
}

std::unique_ptr<CameraFeed> Cameras::Open(const std::string& name) {
    const auto& list = List();
    const auto it = std::find(list.begin(), list.end(), name);
    if (it == list.end()) {
        Log::Error("no camera named " + name);
        return nullptr;
    }
    const CameraMount mount = it - list.begin() == 1 ? CameraMount::Front : CameraMount::Back;
    switch (KindOf(name)) {
        case SourceKind::Folder:
            return std::make_unique<FolderCameraFeed>(name, mount);
        case SourceKind::Device:
            return CaptureDevices::Open(name, mount);
        case SourceKind::Photo:
            return std::make_unique<FileCameraFeed>(name, mount);
        case SourceKind::Refused:
            break;
    }
    Log::Error("camera " + name + ": neither a picture, a folder nor a capture device");
    return nullptr;
}

std::unique_ptr<CameraFeed> Cameras::OpenPhoto(const std::filesystem::path& file) {
    return std::make_unique<FileCameraFeed>(file, CameraMount::Back);
}

}  // namespace engine
