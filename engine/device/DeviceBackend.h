#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/image/Bitmap.h"

namespace engine {

// What the phone would do for us. Desktop has its own; tests can install a recording one.
class DeviceBackend {
public:
    virtual ~DeviceBackend() = default;
    virtual void Toast(const std::string& text) = 0;
    virtual void Vibrate(int milliseconds) = 0;
    virtual bool Share(const std::filesystem::path& imageFile) = 0;
    virtual void DownloadImage(const std::string& url, std::function<void(std::shared_ptr<Bitmap>)> done) = 0;
};

}  // namespace engine
