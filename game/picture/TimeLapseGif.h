#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/image/Bitmap.h"

class TimeLapse;

// The time-lapse as an animated GIF for the share sheet, laid out like the share image (the
// picture above the banner, 512 x 768) and looping for ever. The palette is the picture's own
// colours, their greys and the banner's colours, so no pixel is dithered. The format is
// written down in TIMELAPSE_GIF.md.
class TimeLapseGif {
public:
    static constexpr int kMaxFrames = 60;
    static constexpr std::size_t kMaxBytes = std::size_t{4} * 1024 * 1024;
    // The painting takes as long as on screen, whatever the picture's size; the finished
    // picture then stays a moment before the loop starts again.
    static constexpr int kPaintCentiseconds = 400;
    static constexpr int kHoldCentiseconds = 200;
    static constexpr const char* kFileName = "share.gif";

    // One frame for a record with no cell, else one more than the cells, at most kMaxFrames.
    static int FrameCount(const TimeLapse& lapse);
    // How long frame k of `frames` stays, in hundredths of a second.
    static int DelayOf(int k, int frames);

    // The GIF's bytes; nothing (logged) when it cannot be made within maxBytes, even with
    // fewer frames.
    static std::optional<std::vector<std::uint8_t>> Encode(const TimeLapse& lapse, const engine::Bitmap* banner,
                                                           std::size_t maxBytes = kMaxBytes);
    static bool Write(const TimeLapse& lapse, const engine::Bitmap* banner, const std::filesystem::path& file);
};
