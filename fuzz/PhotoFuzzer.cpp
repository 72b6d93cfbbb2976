// A camera photo of any bytes, read by rows as the camera reads it: it is refused or read to
// the end, and every row handed on lies within the picture.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/image/PhotoReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string file = "/tmp/pixelcolor-photo-fuzz-" + std::to_string(::getpid());
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) return 0;
    std::fwrite(data, 1, size, out);
    std::fclose(out);
    engine::LogCapture quiet;
    // Small limits keep each input quick; the fit makes the reader skip and pick rows.
    auto reader = engine::PhotoReader::Open(file, {.maxSide = 256, .fitSide = 32});
    if (!reader) return 0;
    int rows = 0;
    auto progress = engine::PhotoReader::Progress::Reading;
    while (progress == engine::PhotoReader::Progress::Reading)
        progress = reader->Read(4096, [&](int row, const std::uint8_t*) {
            if (row != rows++ || row >= reader->height()) __builtin_trap();
        });
    if (progress == engine::PhotoReader::Progress::Done && rows != reader->height()) __builtin_trap();
    return 0;
}
