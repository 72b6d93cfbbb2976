/*
 * Composes the image to be shared and passes written files to the device. Make works purely in
 * memory, while Share leaves the file format to the caller's write function.
 */
#include "game/picture/ShareImage.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/device/Device.h"
#include "engine/resources/Resources.h"

engine::Bitmap ShareImage::Make(const std::vector<engine::Color>& pixels, int width, int height,
                                const engine::Bitmap* banner) {
    engine::Bitmap picture(width, height);
    picture.SetPixels(pixels);
    picture.pointFilter = true;
    const engine::Bitmap square = picture.ResizeNearest(kSide, kSide);
    engine::Bitmap share(kSide, kHeight);
    // Row 0 is the bottom, so the picture's rows 0 to 511 land on 256 to 767 and leave the lower
    // 256 for the banner.
    for (int j = 0; j < kSide; ++j)
        for (int i = 0; i < kSide; ++i) share.SetPixel(i, j + kBannerHeight, square.GetPixel(i, j));
    if (!banner) return share;
    // The limits crop a banner larger than the share image. One taller than 256 rows covers the
    // bottom of the picture, as it is drawn last.
    for (int j = 0; j < std::min(banner->height(), kHeight); ++j)
        for (int i = 0; i < std::min(banner->width(), kSide); ++i) share.SetPixel(i, j, banner->GetPixel(i, j));
    return share;
}

std::shared_ptr<engine::Bitmap> ShareImage::LoadBanner() { return engine::Resources::LoadBitmap("Textures/share"); }

bool ShareImage::Share(const std::string& fileName, const std::function<bool(const std::filesystem::path&)>& write) {
    const auto file = engine::Paths::InData(fileName);
    if (!file || !write(*file)) {
        engine::Log::Error("the share file " + fileName + " could not be written");
        return false;
    }
    // A refusal by the share sheet is only logged; the result reports whether the file was
    // written.
    if (!engine::Device::Share(*file)) engine::Log::Warning("the share sheet did not take " + file->string());
    return true;
}
