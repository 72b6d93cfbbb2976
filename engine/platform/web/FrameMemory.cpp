#include "engine/platform/FrameMemory.h"

#include <cstdlib>

namespace engine {

// The page's memory has no pages of its own to fault in: plain zeroed memory.
FrameMemory::FrameMemory(size_t bytes) : data_(static_cast<std::uint8_t*>(std::calloc(bytes, 1))), mapped_(data_) {}

FrameMemory::~FrameMemory() { std::free(mapped_); }

void FrameMemory::WaitUntilReady() {}

}  // namespace engine
