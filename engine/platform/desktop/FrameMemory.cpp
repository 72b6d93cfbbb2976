#include "engine/platform/FrameMemory.h"

#include <sys/mman.h>

#include <cstdint>
#include <system_error>

namespace engine {
namespace {

constexpr size_t kLargePage = size_t{2} << 20;
constexpr size_t kSmallPage = 4096;

}  // namespace

// A fresh anonymous mapping is zeroed by the system. Large pages are only asked for: where the
// system gives none, the memory works the same in small ones.
FrameMemory::FrameMemory(size_t bytes) {
    mappedBytes_ = bytes + kLargePage;  // room to start on a large page's boundary
    mapped_ = ::mmap(nullptr, mappedBytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped_ == MAP_FAILED) {
        mapped_ = nullptr;
        return;
    }
    const size_t past = reinterpret_cast<std::uintptr_t>(mapped_) % kLargePage;
    data_ = static_cast<std::uint8_t*>(mapped_) + (past == 0 ? 0 : kLargePage - past);
    ::madvise(data_, (bytes + kLargePage - 1) / kLargePage * kLargePage, MADV_HUGEPAGE);
    // Laying out zeroed pages is the system's work, a few milliseconds for a whole screen;
    // an older system without the call has each page touched instead.
    try {
        laying_ = std::thread([this, bytes] {
            if (::madvise(data_, bytes, MADV_POPULATE_WRITE) == 0) return;
            for (size_t at = 0; at < bytes; at += kSmallPage) data_[at] = 0;
        });
    } catch (const std::system_error&) {
        // No thread to be had: the first frame lays them out as it draws.
    }
}

void FrameMemory::WaitUntilReady() {
    if (laying_.joinable()) laying_.join();
}

FrameMemory::~FrameMemory() {
    WaitUntilReady();
    if (mapped_) ::munmap(mapped_, mappedBytes_);
}

}  // namespace engine
