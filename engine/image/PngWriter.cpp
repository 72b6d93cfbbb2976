#include "engine/image/PngWriter.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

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

// A band of rows compressed on its own: raw deflate that ends on a byte boundary (a sync
// flush) so the next band's output simply follows it, or ends the stream when it is the last.
struct Strip {
    int firstRow = 0, rows = 0;
    bool last = false;
    // Room for the worst case, left unset: pages the output never reaches are never touched.
    std::unique_ptr<std::uint8_t[]> deflated;
    size_t deflatedSize = 0;
    uLong adler = 1;
    bool ok = false;
};

void Compress(Strip& s, const std::uint8_t* pixels, int pitch, int width, PngWriter::Order order, PngWriter::Alpha alpha,
              size_t rowBytes) {
    z_stream z{};
    if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
    std::vector<std::uint8_t> row(rowBytes);
    const size_t room = deflateBound(&z, static_cast<uLong>(rowBytes * s.rows)) + 16;
    s.deflated.reset(new std::uint8_t[room]);
    z.next_out = s.deflated.get();
    z.avail_out = static_cast<uInt>(room);
    bool ok = true;
    for (int y = 0; y < s.rows && ok; ++y) {
        PackRow(pixels + static_cast<size_t>(s.firstRow + y) * pitch, width, order, alpha, row.data());
        s.adler = adler32(s.adler, row.data(), static_cast<uInt>(rowBytes));
        z.next_in = row.data();
        z.avail_in = static_cast<uInt>(rowBytes);
        const bool lastRow = y + 1 == s.rows;
        const int flush = !lastRow ? Z_NO_FLUSH : s.last ? Z_FINISH : Z_SYNC_FLUSH;
        const int result = deflate(&z, flush);
        ok = z.avail_in == 0 && (result == Z_OK || result == Z_STREAM_END || result == Z_BUF_ERROR);
        if (lastRow) ok = ok && (s.last ? result == Z_STREAM_END : z.avail_out > 0);
    }
    s.deflatedSize = room - z.avail_out;
    deflateEnd(&z);
    s.ok = ok;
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
    return std::fwrite(head.data(), 1, head.size(), f) == head.size() && (size == 0 || std::fwrite(data, 1, size, f) == size) &&
           std::fwrite(tail.data(), 1, tail.size(), f) == tail.size();
}

}  // namespace

bool PngWriter::Write(const std::filesystem::path& file, int width, int height, const std::uint8_t* pixels, int pitch,
                      Order order, Alpha alpha) {
    std::unique_ptr<std::FILE, FileCloser> out(std::fopen(file.c_str(), "wb"));
    if (!out) {
        Log::Error("cannot open " + file.string() + " for writing");
        return false;
    }
    const int channels = alpha == Alpha::Keep ? 4 : 3;
    const size_t rowBytes = 1 + static_cast<size_t>(width) * channels;
    // Bands of rows are compressed side by side, each on its own thread.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const int count = std::clamp(height / kRowsPerStripAtLeast, 1, static_cast<int>(std::min(cores, kMostStrips)));
    std::vector<Strip> strips(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Strip& s = strips[static_cast<size_t>(i)];
        s.firstRow = static_cast<int>(static_cast<long long>(height) * i / count);
        s.rows = static_cast<int>(static_cast<long long>(height) * (i + 1) / count) - s.firstRow;
        s.last = i + 1 == count;
    }
    auto compress = [&](size_t i) { Compress(strips[i], pixels, pitch, width, order, alpha, rowBytes); };
    std::vector<std::thread> helpers;
    size_t here = 1;  // the first band not given to a helper
    for (; here < strips.size(); ++here) {
        try {
            helpers.emplace_back(compress, here);
        } catch (const std::system_error&) {
            break;  // no more threads to be had (a browser page has none): this one does the rest
        }
    }
    compress(0);
    for (size_t i = here; i < strips.size(); ++i) compress(i);
    for (std::thread& helper : helpers) helper.join();
    // The zlib stream: its header (deflate, 32 KB window, fastest), the bands, the checksum of all rows.
    std::vector<std::uint8_t> idat{0x78, 0x01};
    size_t total = idat.size() + 4;
    for (const Strip& s : strips) total += s.deflatedSize;
    idat.reserve(total);
    uLong adler = 1;
    bool ok = height > 0 && width > 0;
    for (const Strip& s : strips) {
        ok = ok && s.ok;
        if (s.ok) idat.insert(idat.end(), s.deflated.get(), s.deflated.get() + s.deflatedSize);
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
                         WriteChunk(out.get(), "IDAT", idat.data(), idat.size()) && WriteChunk(out.get(), "IEND", nullptr, 0) &&
                         std::fflush(out.get()) == 0;
    if (!written) Log::Error("cannot write PNG " + file.string());
    return written;
}

}  // namespace engine
