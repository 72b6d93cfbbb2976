#include "engine/image/PngWriter.h"

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ThreadPool.h"
#include "engine/image/RunDeflater.h"

namespace engine {
namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

constexpr int kRowsPerStripAtLeast = 64;  // below this a thread costs more than it saves
constexpr unsigned kMostStrips = 8;

// One row in the file's layout: the filter byte (none), then RGB or RGBA in that order.
void PackRow(const std::uint8_t* in, int width, PngWriter::Order order, PngWriter::Alpha alpha, std::uint8_t* out) {
    const int r = order == PngWriter::Order::Rgba ? 0 : 2, b = 2 - r;
    const bool keep = alpha == PngWriter::Alpha::Keep;
    *out++ = 0;
    for (int x = 0; x < width; ++x, in += 4) {
        *out++ = in[r];
        *out++ = in[1];
        *out++ = in[b];
        if (keep) *out++ = in[3];
    }
}

// A band of rows compressed on its own (RunDeflater), with the Adler-32 sum of its rows.
struct Strip {
    int firstRow = 0, rows = 0;
    bool last = false;
    std::unique_ptr<RunDeflater> deflated;
    uLong adler = 1;
};

void Compress(Strip& s, const std::uint8_t* pixels, int pitch, int width, PngWriter::Order order,
              PngWriter::Alpha alpha, size_t rowBytes) {
    const int channels = alpha == PngWriter::Alpha::Keep ? 4 : 3;
    s.deflated = std::make_unique<RunDeflater>(rowBytes, channels, s.rows, s.last);
    // This row and the one above it, as the file holds them; a band's first row repeats from
    // the row above it in the picture, which the reader has by then.
    std::vector<std::uint8_t> rows(2 * rowBytes);
    std::uint8_t* row = rows.data();
    std::uint8_t* above = rows.data() + rowBytes;
    const auto source = [&](int y) { return pixels + static_cast<size_t>(y) * pitch; };
    uLong rowAdler = 1;  // the sum of the row above on its own
    if (s.firstRow > 0) {
        PackRow(source(s.firstRow - 1), width, order, alpha, above);
        rowAdler = adler32(1, above, static_cast<uInt>(rowBytes));
    }
    for (int y = s.firstRow; y < s.firstRow + s.rows; ++y) {
        const bool hasAbove = y > 0;
        // A row like the one above needs no packing and has the same sum (backgrounds are most of a screen).
        if (hasAbove && std::memcmp(source(y), source(y - 1), static_cast<size_t>(width) * 4) == 0) {
            std::memcpy(row, above, rowBytes);
        } else {
            PackRow(source(y), width, order, alpha, row);
            rowAdler = adler32(1, row, static_cast<uInt>(rowBytes));
        }
        s.deflated->Row(row, hasAbove ? above : nullptr);
        s.adler = adler32_combine(s.adler, rowAdler, static_cast<z_off_t>(rowBytes));
        std::swap(row, above);
    }
    s.deflated->Finish();
}

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

bool WriteChunk(std::FILE* f, const char type[4], const std::uint8_t* data, size_t size) {
    std::vector<std::uint8_t> head;
    PutBigEndian(head, static_cast<std::uint32_t>(size));
    head.insert(head.end(), type, type + 4);
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
    if (size > 0) crc = crc32_z(crc, data, size);  // (a null buffer would restart the sum)
    std::vector<std::uint8_t> tail;
    PutBigEndian(tail, static_cast<std::uint32_t>(crc));
    return std::fwrite(head.data(), 1, head.size(), f) == head.size() &&
           (size == 0 || std::fwrite(data, 1, size, f) == size) &&
           std::fwrite(tail.data(), 1, tail.size(), f) == tail.size();
}

}  // namespace

bool PngWriter::Write(const std::filesystem::path& file, int width, int height, const std::uint8_t* pixels, int pitch,
                      Order order, Alpha alpha) {
    // An older file is written over and then cut to the new length, not emptied first:
    // emptying frees its blocks and has the file system flush the new ones as it is closed,
    // which cost a screenshot as much as compressing half of it.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    std::unique_ptr<std::FILE, FileCloser> out(fd >= 0 ? ::fdopen(fd, "wb") : nullptr);
    if (fd >= 0 && !out) ::close(fd);
    if (!out) {
        Log::Error("cannot open " + file.string() + " for writing");
        return false;
    }
    const int channels = alpha == Alpha::Keep ? 4 : 3;
    const size_t rowBytes = 1 + static_cast<size_t>(width) * channels;
    // Bands of rows are compressed side by side. Their number depends on the machine alone,
    // not on the threads free, so a machine writes the same file every time.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const int count = std::clamp(height / kRowsPerStripAtLeast, 1, static_cast<int>(std::min(cores, kMostStrips)));
    std::vector<Strip> strips(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Strip& s = strips[static_cast<size_t>(i)];
        s.firstRow = static_cast<int>(static_cast<long long>(height) * i / count);
        s.rows = static_cast<int>(static_cast<long long>(height) * (i + 1) / count) - s.firstRow;
        s.last = i + 1 == count;
    }
    ThreadPool::Shared().ForEach(strips.size(),
                                 [&](size_t i) { Compress(strips[i], pixels, pitch, width, order, alpha, rowBytes); });
    // The zlib stream: its header (deflate, 32 KB window, fastest), the bands, the checksum of all rows.
    std::vector<std::uint8_t> idat{0x78, 0x01};
    size_t total = idat.size() + 4;
    for (const Strip& s : strips) total += s.deflated->Size();
    idat.reserve(total);
    uLong adler = 1;
    const bool ok = height > 0 && width > 0;
    for (const Strip& s : strips) {
        idat.insert(idat.end(), s.deflated->Data(), s.deflated->Data() + s.deflated->Size());
        adler = adler32_combine(adler, s.adler, static_cast<z_off_t>(rowBytes * s.rows));
    }
    PutBigEndian(idat, static_cast<std::uint32_t>(adler));

    std::vector<std::uint8_t> header;
    PutBigEndian(header, static_cast<std::uint32_t>(width));
    PutBigEndian(header, static_cast<std::uint32_t>(height));
    // 8 bits a channel, truecolour with or without alpha, deflate, standard filters, no interlace.
    header.insert(header.end(), {8, static_cast<std::uint8_t>(alpha == Alpha::Keep ? 6 : 2), 0, 0, 0});
    static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const bool written = ok && std::fwrite(kSignature, 1, sizeof kSignature, out.get()) == sizeof kSignature &&
                         WriteChunk(out.get(), "IHDR", header.data(), header.size()) &&
                         WriteChunk(out.get(), "IDAT", idat.data(), idat.size()) &&
                         WriteChunk(out.get(), "IEND", nullptr, 0) && std::fflush(out.get()) == 0 &&
                         ::ftruncate(fd, static_cast<off_t>(std::ftell(out.get()))) == 0;
    if (!written) Log::Error("cannot write PNG " + file.string());
    return written;
}

}  // namespace engine
