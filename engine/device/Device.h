#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/device/DeviceBackend.h"

namespace engine {

// The device services the game calls. Every toast is also logged as "toast: TEXT".
struct Device {
    static void Toast(const std::string& text);
    static void Vibrate(int milliseconds);
    static bool Share(const std::filesystem::path& imageFile);
    static void DownloadImage(const std::string& url, std::function<void(std::shared_ptr<Bitmap>)> done);

    static void SetBackend(std::unique_ptr<DeviceBackend> backend);  // nullptr restores the platform's
};

}  // namespace engine
