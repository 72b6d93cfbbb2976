// The picture header check on any bytes: a size is read only when it is there.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/image/ImageHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string reason;
    const auto header = engine::ImageHeader::Read({data, size}, reason);
    if (header && (header->width <= 0 || header->height <= 0)) __builtin_trap();
    if (!header && reason.empty()) __builtin_trap();
    return 0;
}
