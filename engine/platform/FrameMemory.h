#pragma once
#include <cstddef>
#include <cstdint>
#include <thread>

namespace engine {

// Zeroed memory for a whole frame of pixels (the offscreen screen: 8 MB). Where the platform
// has them it is mapped in large pages, so the first frame drawn into it does not stop at
// each of two thousand small pages the first time it touches one, and the system lays them
// out on a thread of its own while the frame is being prepared; elsewhere plain memory.
class FrameMemory {
public:
    explicit FrameMemory(size_t bytes);
    ~FrameMemory();
    FrameMemory(const FrameMemory&) = delete;
    FrameMemory& operator=(const FrameMemory&) = delete;
    std::uint8_t* data() const { return data_; }  // null when there was no memory to be had
    void WaitUntilReady();                        // before the first pixel is written or read

private:
    std::uint8_t* data_ = nullptr;
    void* mapped_ = nullptr;
    size_t mappedBytes_ = 0;
    std::thread laying_;  // the pages being laid out
};

}  // namespace engine
