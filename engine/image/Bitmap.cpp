/*
 * Keeps a picture as float colours (y counted from the bottom), as RGBA bytes (top row first), or
 * as both, and converts only when needed. Code that reads the bytes calls Restore first, since
 * ReleaseBytes may have given them away to be decoded again from the file. Writing goes to the
 * colours and drops the bytes, so the two forms never disagree. Resizing works from the bytes when
 * they are there, and area shrinking runs in bands on the shared thread pool.
 */
#include "engine/image/Bitmap.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/ReadableFile.h"
#include "engine/core/ThreadPool.h"
#include "engine/image/ImageHeader.h"
#include "engine/image/PngRgba.h"

namespace engine {
namespace {

constexpr size_t kShrinkWorkPerBand = size_t{1} << 15;  // source pixels: below this a thread costs more than it saves

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The surface borrows the bytes instead of copying them, so the caller's vector must outlive it
// and stay unchanged in size.
Surface ToSurface(const Bitmap& bitmap, std::vector<std::uint8_t>& bytes) {
    bytes = bitmap.ToRgbaTopDown();
    return Surface(SDL_CreateRGBSurfaceWithFormatFrom(bytes.data(), bitmap.width(), bitmap.height(), 32,
                                                      bitmap.width() * 4, SDL_PIXELFORMAT_RGBA32));
}

// The colour channel a byte stands for, exactly as Color::FromBytes makes it.
const std::array<float, 256>& ByteChannels() {
    // Built once, on first use: byte 0 gives 0 and byte 255 gives 1. A lookup then replaces a
    // division per channel.
    static const std::array<float, 256> channels = [] {
        std::array<float, 256> c{};
        for (int i = 0; i < 256; ++i) c[i] = static_cast<float>(i) / 255.f;
        return c;
    }();
    return channels;
}

// RGBA bytes (top row first) resized to outWidth x outHeight, picking the pixels that
// Bitmap::ResizeNearest picks, whose rows count from the bottom.
std::vector<std::uint8_t> NearestRgba(const std::uint8_t* rgba, int width, int height, int outWidth, int outHeight) {
    outWidth = std::max(outWidth, 0);
    outHeight = std::max(outHeight, 0);
    std::vector<std::uint8_t> bytes(4 * static_cast<size_t>(outWidth) * outHeight);
    // An empty source leaves the result all zero, which is transparent.
    if (width == 0 || height == 0) return bytes;
    std::vector<int> columns(static_cast<size_t>(outWidth));
    // Byte offsets into a source row, the same for every row, so they are worked out once.
    for (int x = 0; x < outWidth; ++x) columns[static_cast<size_t>(x)] = 4 * Bitmap::NearestSource(x, outWidth, width);
    // An enlarged picture repeats each source row over several rows: made once, then copied.
    const size_t outRowBytes = 4 * static_cast<size_t>(outWidth);
    // No source row is -1, so the first row is always made.
    int madeFrom = -1;
    const std::uint8_t* made = nullptr;
    for (int y = 0; y < outHeight; ++y) {
        const int sourceRow = height - 1 - Bitmap::NearestSource(y, outHeight, height);
        std::uint8_t* out = &bytes[static_cast<size_t>(outHeight - 1 - y) * outRowBytes];
        if (sourceRow == madeFrom) {
            std::memcpy(out, made, outRowBytes);
            continue;
        }
        const std::uint8_t* line = rgba + 4 * static_cast<size_t>(sourceRow) * width;
        for (int x = 0; x < outWidth; ++x)
            std::memcpy(out + std::ptrdiff_t{4} * x, line + columns[static_cast<size_t>(x)], 4);
        madeFrom = sourceRow;
        // Points into bytes, which is not resized after this, so the pointer stays valid for the
        // next rows.
        made = out;
    }
    return bytes;
}

}  // namespace

// One counter for all bitmaps, atomic so that changes on different threads still get different
// numbers. The first number given is 1.
std::uint64_t Bitmap::NewVersion() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

// The pixel count comes from the clamped members: a negative size makes an empty picture, not a
// huge allocation.
Bitmap::Bitmap(int width, int height)
    : width_(width < 0 ? 0 : width),
      height_(height < 0 ? 0 : height),
      pixels_(static_cast<size_t>(width_) * height_, Color::Clear()) {}

// With no bytes there is nothing to convert, so the picture counts as coloured from the start.
// That is read from the parameter and must happen before rgba_ takes its contents.
Bitmap::Bitmap(FromBytes, int width, int height, std::vector<std::uint8_t> rgba)
    : width_(width), height_(height), coloured_(rgba.empty()), rgba_(std::move(rgba)) {}

// Fills pixels_ from the bytes, which are kept: both forms are then valid until the next write.
void Bitmap::MakeColours() const {
    Restore();
    const auto& channel = ByteChannels();
    pixels_.resize(static_cast<size_t>(width_) * height_);
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* p = &rgba_[ByteIndex(0, y)];
        Color* out = &pixels_[Index(0, y)];
        for (int x = 0; x < width_; ++x, p += 4) out[x] = {channel[p[0]], channel[p[1]], channel[p[2]], channel[p[3]]};
    }
    coloured_ = true;
}

// Swapped with an empty vector: assigning {} would keep the memory.
void Bitmap::DropBytes() {
    std::vector<std::uint8_t>().swap(rgba_);
    // The picture no longer matches its file, so it must not be released and read again. SetPixels
    // can arrive here with the bytes still released; clearing the flag keeps a later Restore from
    // bringing the old picture back.
    source_.clear();
    released_ = false;
}

// Gives the bytes away only when they can be had again: the picture came from a file, no colours
// were made and the bytes are here. Otherwise the result is empty and nothing changes.
std::vector<std::uint8_t> Bitmap::ReleaseBytes() {
    if (source_.empty() || coloured_ || rgba_.empty()) return {};
    released_ = true;
    return std::exchange(rgba_, {});
}

void Bitmap::Restore() const {
    if (!released_) return;
    released_ = false;
    const auto again = LoadFile(source_, sourceLimits_);
    // The stored limits scale an unchanged file to the same size as before; any other size means
    // another picture.
    if (again && again->width_ == width_ && again->height_ == height_ && !again->rgba_.empty()) {
        rgba_ = std::move(again->rgba_);
        return;
    }
    // The file went or changed since: the picture is left clear rather than wrong.
    Log::Error("the picture " + source_.string() + " cannot be read again: it shows nothing");
    // The buffer keeps its full size so that indexing stays valid. released_ is already false, so
    // the file is not tried again on each access.
    rgba_.assign(4 * static_cast<size_t>(width_) * height_, 0);
}

void Bitmap::SetPixel(int x, int y, Color c) {
    // The colours must be complete before the bytes go: from here on pixels_ is the only copy.
    Colours();
    pixels_[Index(x, y)] = c;
    DropBytes();
    version_ = NewVersion();
}

void Bitmap::SetPixels(std::vector<Color> pixels) {
    // A wrong count leaves the picture and its version as they were.
    if (pixels.size() != static_cast<size_t>(width_) * height_) {
        Log::Error("Bitmap::SetPixels: wrong pixel count");
        return;
    }
    // Every pixel is replaced, so released bytes need not be read back first.
    pixels_ = std::move(pixels);
    coloured_ = true;
    DropBytes();
    version_ = NewVersion();
}

Bitmap Bitmap::ResizeNearest(int width, int height) const {
    Restore();
    // Without bytes the colours are the only form, and the result is made of colours too.
    if (rgba_.empty()) {
        Bitmap out(width, height);
        out.pointFilter = pointFilter;
        if (width_ == 0 || height_ == 0) return out;
        for (int y = 0; y < out.height_; ++y) {
            const int sy = NearestSource(y, out.height_, height_);
            for (int x = 0; x < out.width_; ++x) {
                const int sx = NearestSource(x, out.width_, width_);
                out.pixels_[out.Index(x, y)] = pixels_[Index(sx, sy)];
            }
        }
        return out;
    }
    // From the bytes to bytes: the same pixels, four bytes each, no colour made.
    Bitmap out(FromBytes{}, std::max(width, 0), std::max(height, 0),
               NearestRgba(rgba_.data(), width_, height_, width, height));
    out.pointFilter = pointFilter;
    return out;
}

std::vector<std::uint8_t> Bitmap::ToRgbaTopDown(int width, int height) const {
    Restore();
    // A picture without bytes is converted at full size first. Otherwise made stays empty and the
    // bytes are used without a copy.
    const std::vector<std::uint8_t> made = rgba_.empty() ? ToRgbaTopDown() : std::vector<std::uint8_t>{};
    return NearestRgba(rgba_.empty() ? made.data() : rgba_.data(), width_, height_, width, height);
}

Bitmap Bitmap::ShrinkArea(int width, int height) const {
    Bitmap out(width, height);
    out.pointFilter = pointFilter;
    // May run on several threads at once; each target pixel is put once, so no lock is needed.
    Shrink(out.width_, out.height_, [&out](int x, int y, Color c) { out.pixels_[out.Index(x, y)] = c; });
    return out;
}

std::vector<std::uint8_t> Bitmap::ShrinkAreaRgba(int width, int height) const {
    width = std::max(width, 0);
    height = std::max(height, 0);
    std::vector<std::uint8_t> bytes(4 * static_cast<size_t>(width) * height);
    Shrink(width, height, [&bytes, width, height](int x, int y, Color c) {
        // y counts from the bottom and the bytes from the top: with height 10, y 0 lands in byte
        // row 9.
        std::uint8_t* p = &bytes[4 * (static_cast<size_t>(height - 1 - y) * width + x)];
        p[0] = Color::ToByte(c.r);
        p[1] = Color::ToByte(c.g);
        p[2] = Color::ToByte(c.b);
        p[3] = Color::ToByte(c.a);
    });
    return bytes;
}

namespace {

// A pixel's four premultiplied channels (r x a, g x a, b x a, a) summed side by side: each
// lane is rounded as a float of its own would be, so the sums are those of one channel at a time.
typedef float Channels __attribute__((vector_size(16)));

}  // namespace

template <class Sink>
void Bitmap::Shrink(int width, int height, const Sink& put) const {
    // Done here, before the bands start, because it may change rgba_, which they all read.
    Restore();
    if (rgba_.empty())
        return ShrinkFrom(
            [this](int y, Channels* out) {
                for (int x = 0; x < width_; ++x) {
                    const Color& c = pixels_[Index(x, y)];
                    out[x] = Channels{c.r * c.a, c.g * c.a, c.b * c.a, c.a};
                }
            },
            width, height, put);
    const auto& channel = ByteChannels();
    // Reads the bytes through the table, so a shrink does not make the picture's float colours.
    ShrinkFrom(
        [this, &channel](int y, Channels* out) {
            const std::uint8_t* p = &rgba_[ByteIndex(0, y)];
            for (int x = 0; x < width_; ++x, p += 4) {
                const float a = channel[p[3]];
                out[x] = Channels{channel[p[0]] * a, channel[p[1]] * a, channel[p[2]] * a, a};
            }
        },
        width, height, put);
}

namespace {

// The source columns (or rows) one target column covers when `source` of them shrink to
// `target`: the first, and the share of each, partial ones at the edges.
struct Cover {
    int first = 0;
    std::vector<float> shares;
};

// Shrinking 5 to 2 gives k 2.5: target 0 starts at 0 with shares 1, 1, 0.5, and target 1 starts at
// 2 with shares 0.5, 1, 1. target must be above 0.
std::vector<Cover> Covers(int source, int target) {
    std::vector<Cover> covers(static_cast<size_t>(target));
    const float k = static_cast<float>(source) / target;
    for (int t = 0; t < target; ++t) {
        const float from = t * k, to = (t + 1) * k;
        Cover& c = covers[static_cast<size_t>(t)];
        c.first = static_cast<int>(from);
        // The second test guards against (t + 1) * k rounding to just above source.
        for (int s = c.first; s < to && s < source; ++s)
            c.shares.push_back(std::min(to, s + 1.f) - std::max(from, static_cast<float>(s)));
    }
    return covers;
}

// Target rows first..end-1 of a shrink from sourceWidth columns.
template <class RowSource, class Sink>
void ShrinkRows(const RowSource& premultipliedRow, int sourceWidth, const std::vector<Cover>& columns,
                const std::vector<Cover>& rows, size_t slots, int first, int end, const Sink& put) {
    // The source rows premultiplied once each, kept while target rows still cover them: row
    // y in slot y mod the most rows one target row covers, so those of one never collide.
    const size_t rowLength = static_cast<size_t>(sourceWidth);
    // Each call has its own rows, so bands share no scratch memory.
    std::vector<Channels> kept(slots * rowLength);
    std::vector<int> keptRow(slots, -1);
    std::vector<const Channels*> covered(slots);
    const int width = static_cast<int>(columns.size());
    for (int y = first; y < end; ++y) {
        const Cover& row = rows[static_cast<size_t>(y)];
        for (size_t j = 0; j < row.shares.size(); ++j) {
            const int sy = row.first + static_cast<int>(j);
            const size_t slot = static_cast<size_t>(sy) % slots;
            Channels* at = &kept[slot * rowLength];
            // When 5 rows shrink to 2 there are 3 slots: source row 2 serves both target rows and
            // stays in slot 2, while rows 3 and 4 replace 0 and 1.
            if (keptRow[slot] != sy) {
                premultipliedRow(sy, at);
                keptRow[slot] = sy;
            }
            covered[j] = at;
        }
        for (int x = 0; x < width; ++x) {
            const Cover& column = columns[static_cast<size_t>(x)];
            Channels sum{0, 0, 0, 0};
            float area = 0;
            for (size_t j = 0; j < row.shares.size(); ++j) {
                const float wy = row.shares[j];
                const Channels* p = covered[j] + column.first;
                for (size_t i = 0; i < column.shares.size(); ++i) {
                    // The weight is the part of the source pixel's area that is covered: half a
                    // row by half a column counts 0.25.
                    const float w = wy * column.shares[i];
                    sum += p[i] * Channels{w, w, w, w};
                    area += w;
                }
            }
            const float a = sum[3];
            // Colour is divided by the summed alpha, alpha by the area. An opaque red and a fully
            // clear blue pixel in equal shares give pure red at alpha 0.5. A sum without alpha
            // would divide by zero, so it becomes clear.
            put(x, y, a > 0 ? Color{sum[0] / a, sum[1] / a, sum[2] / a, a / area} : Color::Clear());
        }
    }
}

}  // namespace

template <class RowSource, class Sink>
void Bitmap::ShrinkFrom(const RowSource& premultipliedRow, int width, int height, const Sink& put) const {
    // Nothing is put for an empty source or target, so the caller's buffer keeps its initial clear
    // pixels. Covers relies on this for a target above 0.
    if (width_ == 0 || height_ == 0 || width <= 0 || height <= 0) return;
    // Each column's and row's shares are worked out once, not again for every pixel.
    const std::vector<Cover> columns = Covers(width_, width), rows = Covers(height_, height);
    size_t slots = 1;
    // The most source rows that any one target row needs at the same time.
    for (const Cover& row : rows) slots = std::max(slots, row.shares.size());
    // Bands of target rows side by side: a row comes out the same whichever band makes it.
    const size_t work = static_cast<size_t>(width_) * height_;
    // A 1024 x 512 source has 524288 pixels, enough for 16 bands, or fewer if the pool has fewer
    // threads.
    const int bands = work < kShrinkWorkPerBand ? 1
                                                : std::clamp(static_cast<int>(work / kShrinkWorkPerBand), 1,
                                                             static_cast<int>(ThreadPool::Shared().threads()));
    ThreadPool::Shared().ForEach(static_cast<size_t>(bands), [&](size_t band) {
        // Each band ends where the next begins: 10 rows in 3 bands are 0..2, 3..5 and 6..9. With
        // more bands than rows some are simply empty. The product is 64-bit so that it cannot
        // overflow.
        const int first = static_cast<int>(static_cast<long long>(height) * static_cast<int>(band) / bands);
        const int end = static_cast<int>(static_cast<long long>(height) * (static_cast<int>(band) + 1) / bands);
        ShrinkRows(premultipliedRow, width_, columns, rows, slots, first, end, put);
    });
}

std::vector<std::uint8_t> Bitmap::ToRgbaTopDown() const {
    Restore();
    // The stored bytes already have this order, so they are copied out as they are.
    if (!rgba_.empty()) return rgba_;
    std::vector<std::uint8_t> bytes(pixels_.size() * 4);
    size_t o = 0;
    // From the highest row down, because y 0 is the bottom of the picture.
    for (int row = height_ - 1; row >= 0; --row) {
        for (int x = 0; x < width_; ++x) {
            const Color& c = pixels_[Index(x, row)];
            bytes[o++] = Color::ToByte(c.r);
            bytes[o++] = Color::ToByte(c.g);
            bytes[o++] = Color::ToByte(c.b);
            bytes[o++] = Color::ToByte(c.a);
        }
    }
    return bytes;
}

Bitmap Bitmap::FromRgbaTopDown(int width, int height, const std::uint8_t* rgba, int pitch) {
    return FromRgbaTopDown(width, height, rgba, pitch, width, height);
}

// Copies out of the caller's buffer, whose rows lie pitch bytes apart and may be padded. Rows and
// columns are picked by rounding down: 4 rows to 2 takes rows 0 and 2, and 2 rows to 4 takes 0, 0,
// 1, 1.
Bitmap Bitmap::FromRgbaTopDown(int width, int height, const std::uint8_t* rgba, int pitch, int outWidth,
                               int outHeight) {
    outWidth = std::max(outWidth, 0);
    outHeight = std::max(outHeight, 0);
    std::vector<std::uint8_t> bytes(4 * static_cast<size_t>(outWidth) * outHeight);
    for (int row = 0; row < outHeight; ++row) {
        const auto sourceRow = static_cast<size_t>(static_cast<long long>(row) * height / outHeight);
        const std::uint8_t* line = rgba + sourceRow * pitch;
        std::uint8_t* out = &bytes[4 * static_cast<size_t>(row) * outWidth];
        if (outWidth == width) {
            // Takes only the pixels of the row, leaving any padding behind.
            std::memcpy(out, line, 4 * static_cast<size_t>(width));
            continue;
        }
        for (int x = 0; x < outWidth; ++x)
            std::memcpy(out + std::ptrdiff_t{4} * x,
                        line + static_cast<size_t>(static_cast<long long>(x) * width / outWidth) * 4, 4);
    }
    return Bitmap(FromBytes{}, outWidth, outHeight, std::move(bytes));
}

// The header is read before any decoding, so a file that fails its checks or the size limit is
// refused early. A PNG kept at its own size goes to PngRgba first; everything else, and a PNG it
// gives nothing for, goes through SDL_image. Every failure is logged and returns null.
std::shared_ptr<Bitmap> Bitmap::LoadFile(const std::filesystem::path& file, ImageLimits limits) {
    auto refuse = [&](const std::string& why) -> std::shared_ptr<Bitmap> {
        Log::Error("cannot load image " + file.string() + ": " + why);
        return nullptr;
    };
    auto fromFile = [&](Bitmap decoded) {  // kept with where it came from, to be decoded again
        auto bitmap = std::make_shared<Bitmap>(std::move(decoded));
        bitmap->source_ = file;
        bitmap->sourceLimits_ = limits;
        return bitmap;
    };
    std::string reason;
    const auto opened = ReadableFile::Open(file, reason);
    if (!opened) return refuse(reason);
    const auto header = ImageHeader::ReadFile(*opened, limits.maxSide, reason);
    if (!header) return refuse(reason);
    const auto [width, height] = limits.Fit(header->width, header->height);
    if (header->format == ImageHeader::Format::Png && width == header->width && height == header->height) {
        if (auto rgba = PngRgba::Decode(opened->stream(), width, height))
            return fromFile(Bitmap(FromBytes{}, width, height, std::move(*rgba)));
        // The first attempt has moved the stream, so SDL must start again from the beginning.
        if (std::fseek(opened->stream(), 0, SEEK_SET) != 0) return refuse("cannot read it again");
    }
    // Decoded as the format the header showed, so no other decoder sees the file.
    SDL_RWops* in = SDL_RWFromFP(opened->stream(), SDL_FALSE);
    if (!in) return refuse(SDL_GetError());
    Surface loaded(header->format == ImageHeader::Format::Png ? IMG_LoadPNG_RW(in) : IMG_LoadJPG_RW(in));
    // Closes only SDL's wrapper: SDL_FALSE above leaves the stream itself to opened.
    SDL_RWclose(in);
    if (!loaded) return refuse(IMG_GetError());
    // width and height were fitted to the header's size, so the decoded picture must have that
    // size too.
    if (loaded->w != header->width || loaded->h != header->height)
        return refuse("the picture does not match its header");
    // Most pictures decode straight to RGBA bytes; only the others are converted.
    Surface rgba(loaded->format->format == SDL_PIXELFORMAT_RGBA32
                     ? loaded.release()
                     : SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return refuse(SDL_GetError());
    // SDL requires the lock before pixels are read from a surface that needs one.
    SDL_LockSurface(rgba.get());
    // Scaling to the fitted size happens during this copy, so no full-size Bitmap is made.
    auto bitmap = fromFile(
        FromRgbaTopDown(rgba->w, rgba->h, static_cast<const std::uint8_t*>(rgba->pixels), rgba->pitch, width, height));
    SDL_UnlockSurface(rgba.get());
    return bitmap;
}

bool Bitmap::SavePng(const std::filesystem::path& file) const {
    // The 0 keeps the encoder from closing out, so that Save can close it and check the result.
    return Save(file, "PNG", [](SDL_Surface* surface, SDL_RWops* out) { return IMG_SavePNG_RW(surface, out, 0); });
}

bool Bitmap::SaveJpg(const std::filesystem::path& file, int quality) const {
    return Save(file, "JPEG",
                [quality](SDL_Surface* surface, SDL_RWops* out) { return IMG_SaveJPG_RW(surface, out, 0, quality); });
}

// A write is only done once the file is closed: a full disk shows no sooner.
bool Bitmap::Save(const std::filesystem::path& file, const char* format,
                  const std::function<int(SDL_Surface*, SDL_RWops*)>& encode) const {
    // Declared before the surface so that it is destroyed after it: the surface points into these
    // bytes.
    std::vector<std::uint8_t> bytes;
    Surface surface = ToSurface(*this, bytes);
    // Without a surface the file is not opened, so an existing one is not truncated.
    SDL_RWops* out = surface ? SDL_RWFromFile(file.c_str(), "wb") : nullptr;
    const bool encoded = out && encode(surface.get(), out) == 0;
    // Closed even when encoding failed; SDL_RWclose also reports errors from flushing the last
    // data.
    const bool closed = out && SDL_RWclose(out) == 0;
    if (encoded && closed) return true;
    Log::Error(std::string("cannot write ") + format + " " + file.string() + ": " + SDL_GetError());
    return false;
}

}  // namespace engine
