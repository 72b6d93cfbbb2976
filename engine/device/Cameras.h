#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/device/CameraFeed.h"

namespace engine {

// The device's cameras, in the order the device lists them, each known by its name: the
// sources given on the command line (an image file, a folder of images or a V4L2 device),
// or the V4L2 capture devices found on this machine. The first is the back camera, the
// second the front one. Headless runs have none unless they are given some.
class Cameras {
public:
    static const std::vector<std::string>& List() { return sources(); }
    static void Use(std::vector<std::string> list);  // replaces the list
    static void UseCaptureDevices();                 // the V4L2 devices found now

    // A feed on the listed camera of that name, mounted as its position says; nullptr (logged)
    // when no camera of that name is listed. The feed is not started.
    static std::unique_ptr<CameraFeed> Open(const std::string& name);
    // A camera that sees one photo, held as the back camera is.
    static std::unique_ptr<CameraFeed> OpenPhoto(const std::filesystem::path& file);

    // Desktops have no camera permission to ask for; tests can play a player who refuses.
    static bool RequestPermission() { return permission(); }
    static void SetPermission(bool granted) { permission() = granted; }

private:
    static std::vector<std::string>& sources();
    static bool& permission();
};

}  // namespace engine
