#include "game/maker/PhotoConversion.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace {

constexpr int kSteps[] = {176, 176, 160, 144, 128, 112, 96, 80, 64, 48, 32};
static_assert(kSteps[0] == PhotoPalette::kCoarsestStep && kSteps[10] == PhotoPalette::kFinestStep,
              "the natural palette's colour counts span the slider's steps");

}  // namespace

std::optional<int> PhotoConversion::StepFor(float sliderValue) {
    const float whole = std::trunc(sliderValue);
    if (!(whole >= 0 && whole <= 10)) return std::nullopt;
    return kSteps[static_cast<int>(whole)];
}

engine::Color PhotoConversion::ColorReduce(engine::Color color, int count) {
    if (count <= 0) return color.WithAlpha(1);
    const float levelsPerUnit = 255.f / static_cast<float>(count);
    auto reduce = [&](float c) {
        const int q = static_cast<int>(c * 255.f);
        return static_cast<float>(q / count) / levelsPerUnit;  // NOLINT(bugprone-integer-division): whole levels
    };
    return {reduce(color.r), reduce(color.g), reduce(color.b), 1};
}

engine::RgbImage PhotoConversion::DrawImage(const engine::RgbImage& frame, int diff, int camera_index,
                                            PhotoPalette::Mode palette) {
    engine::RgbImage picture(kSize, kSize);
    if (frame.empty()) return picture;
    // The feed's frame is only read: 4096 pixels are picked from it, nothing else is copied.
    engine::RgbImage small(kSize, kSize);
    const float ratioX = static_cast<float>(frame.width()) / kSize;
    const float ratioY = static_cast<float>(frame.height()) / kSize;
    for (int y = 0; y < kSize; ++y) {
        const int sy = std::min(static_cast<int>(static_cast<float>(y) * ratioY), frame.height() - 1);
        for (int x = 0; x < kSize; ++x) {
            const int sx = std::min(static_cast<int>(static_cast<float>(x) * ratioX), frame.width() - 1);
            std::copy_n(frame.Pixel(sx, sy), 3, small.Pixel(x, y));
        }
    }
    if (palette == PhotoPalette::Mode::Natural) {
        PhotoPalette::ReduceNatural(small, diff);
    } else {
        // Each channel is reduced on its own, so the reduction of every byte value is worked out
        // once and looked up for the 4096 pixels: the same colours, without 12 288 divisions.
        std::array<std::uint8_t, 256> reduced;
        for (int v = 0; v < 256; ++v) {
            const auto byte = static_cast<std::uint8_t>(v);
            reduced[v] = engine::Color::ToByte(ColorReduce(engine::Color::FromBytes(byte, byte, byte), diff).r);
        }
        for (std::uint8_t& channel : small.bytes()) channel = reduced[channel];
    }
    // The back camera's sensor lies a quarter turn off; the front one is also mirrored.
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            std::copy_n(small.Pixel(x, y), 3,
                        camera_index == 0 ? picture.Pixel(y, kSize - 1 - x) : picture.Pixel(y, x));
    return picture;
}
