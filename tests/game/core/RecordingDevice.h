#pragma once
#include <string>
#include <vector>

#include "engine/device/Device.h"
#include "engine/device/DeviceBackend.h"

// Installs itself as the device for one test and remembers every toast, vibration and share.
class RecordingDevice : public engine::DeviceBackend {
public:
    struct Log {
        std::vector<std::string> toasts;
        std::vector<int> vibrations;
        std::vector<std::filesystem::path> shares;
    };

    // The engine owns the backend; the test keeps reading the log.
    static Log& Install() {
        auto device = std::make_unique<RecordingDevice>();
        Log& log = device->log_;
        engine::Device::SetBackend(std::move(device));
        return log;
    }

    void Toast(const std::string& text) override { log_.toasts.push_back(text); }
    void Vibrate(int milliseconds) override { log_.vibrations.push_back(milliseconds); }
    bool Share(const std::filesystem::path& file) override {
        log_.shares.push_back(file);
        return true;
    }
    void DownloadImage(const std::string&, std::function<void(std::shared_ptr<engine::Bitmap>)> done) override {
        done(nullptr);
    }

private:
    Log log_;
};
