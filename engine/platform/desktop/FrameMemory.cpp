#include "engine/platform/FrameMemory.h"

#include <sys/mman.h>

#include <cstdint>

namespace engine {
namespace {

constexpr size_t kLargePage = size_t{2} << 20;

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
    const auto at = reinterpret_cast<std::uintptr_t>(mapped_);
    data_ = reinterpret_cast<std::uint8_t*>((at + kLargePage - 1) / kLargePage * kLargePage);
    ::madvise(data_, (bytes + kLargePage - 1) / kLargePage * kLargePage, MADV_HUGEPAGE);
}

FrameMemory::~FrameMemory() {
    if (mapped_) ::munmap(mapped_, mappedBytes_);
}

}  // namespace engine
