#include "engine/core/MappedFile.h"

#if __has_include(<sys/mman.h>) && !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#define PIXEL_HAS_MMAP 1
#endif

namespace engine {

MappedFile::MappedFile([[maybe_unused]] const std::filesystem::path& file) {
#ifdef PIXEL_HAS_MMAP
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        void* p = ::mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (p != MAP_FAILED) {
            data_ = p;
            size_ = static_cast<size_t>(info.st_size);
        }
    }
    ::close(fd);  // the mapping keeps the file's pages
#endif
}

MappedFile::~MappedFile() {
#ifdef PIXEL_HAS_MMAP
    if (data_) ::munmap(data_, size_);
#endif
}

}  // namespace engine
