#include "engine/device/Cameras.h"

#include <algorithm>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/device/FolderCameraFeed.h"
#include "engine/device/V4l2CameraFeed.h"

namespace engine {
namespace {

bool IsVideoDevice(const std::string& source) {
    std::error_code ec;
    return source.rfind("/dev/", 0) == 0 || std::filesystem::is_character_file(source, ec);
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
    Use(V4l2CameraFeed::FindCaptureDevices());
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
    std::error_code ec;
    if (std::filesystem::is_directory(name, ec)) return std::make_unique<FolderCameraFeed>(name, mount);
    if (IsVideoDevice(name)) return std::make_unique<V4l2CameraFeed>(name, mount);
    return std::make_unique<FileCameraFeed>(name, mount);
}

std::unique_ptr<CameraFeed> Cameras::OpenPhoto(const std::filesystem::path& file) {
    return std::make_unique<FileCameraFeed>(file, CameraMount::Back);
}

}  // namespace engine
