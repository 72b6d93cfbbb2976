#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/image/Bitmap.h"
#include "engine/image/Color.h"

// What the share sheet is given: the picture scaled up without smoothing to 512 x 512 above
// the share banner "Textures/share", 512 x 768 in all. The time-lapse GIF uses the same layout.
struct ShareImage {
    static constexpr const char* kFileName = "share.jpg";  // the still image, in the data folder
    static constexpr int kSide = 512;
    static constexpr int kHeight = 768;
    // The banner fills the rows below the picture.
    static constexpr int kBannerHeight = kHeight - kSide;

    // pixels: the picture as shown, in its pixel order; banner may be null.
    static engine::Bitmap Make(const std::vector<engine::Color>& pixels, int width, int height,
                               const engine::Bitmap* banner);
    static std::shared_ptr<engine::Bitmap> LoadBanner();

    // Writes `fileName` in the data folder through `write` and hands the file to the share
    // sheet. False, with a log line, when the file could not be written.
    static bool Share(const std::string& fileName, const std::function<bool(const std::filesystem::path&)>& write);
};
