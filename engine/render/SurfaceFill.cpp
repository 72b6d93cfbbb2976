#include "engine/render/SurfaceFill.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/core/ThreadPool.h"

namespace engine {
namespace {

constexpr size_t kPixelsPerBand = size_t{1} << 18;  // below this a thread costs more than it saves

// Two channels blended at once, one in each 16-bit half of a word: every product of two
// bytes plus a byte times 255 stays below 65536 - 383, so neither half ever carries into the
// other, and the rounding below is the exact x / 255 of each half on its own.
inline std::uint32_t Div255Pair(std::uint32_t x) {
    x += 0x00800080u;
    return ((x + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

// One translucent colour over whatever lies beneath, for the whole of a fill.
class Blend {
public:
    explicit Blend(SDL_Color c)
        : keep_(255u - c.a),
          // Red and blue in one word, alpha and green in the other: alpha blends as
          // a + d x keep / 255, the same sum with the colour's share 255 x a.
          redBlue_((c.r * std::uint32_t{c.a}) << 16 | c.b * std::uint32_t{c.a}),
          alphaGreen_((255 * std::uint32_t{c.a}) << 16 | c.g * std::uint32_t{c.a}),
          over_(Over(under_)) {}

    std::uint32_t Over(std::uint32_t d) const {
        const std::uint32_t rb = Div255Pair((d & 0x00FF00FFu) * keep_ + redBlue_);
        const std::uint32_t ag = Div255Pair(((d >> 8) & 0x00FF00FFu) * keep_ + alphaGreen_);
        return ag << 8 | rb;
    }

    void Row(std::uint32_t* row, int count) {
        // Blocks of a fixed size, which even a cautious optimiser turns into vector code.
        constexpr int kBlock = 8;
        int i = 0;
        for (; i + kBlock <= count; i += kBlock)
            for (int k = 0; k < kBlock; ++k) row[i + k] = Over(row[i + k]);
        // The rest one by one. A small fill (a board cell at the minimum zoom is two pixels
        // wide, and there are 65536 of them) mostly lies on one colour, blended only once.
        for (; i < count; ++i) {
            if (row[i] != under_) {
                under_ = row[i];
                over_ = Over(under_);
            }
            row[i] = over_;
        }
    }

private:
    std::uint32_t keep_, redBlue_, alphaGreen_;
    std::uint32_t under_ = 0;  // the last pixel blended one by one, and what it became
    std::uint32_t over_;
};

// Rows top..end-1 of the area r (within the surface) filled with c.
void FillRows(SDL_Surface* surface, SDL_Rect r, int top, int end, SDL_Color c) {
    auto* base = static_cast<std::uint8_t*>(surface->pixels);
    const auto rowAt = [&](int y) {
        return reinterpret_cast<std::uint32_t*>(base + static_cast<ptrdiff_t>(y) * surface->pitch) + r.x;
    };
    if (c.a == 255) {
        // One row pixel by pixel, the others copied from it: the library's copy moves wide
        // blocks, where a loop of single pixels stores one at a time.
        const std::uint32_t opaque =
            0xFF000000u | static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b;
        std::uint32_t* first = rowAt(top);
        std::fill_n(first, r.w, opaque);
        for (int y = top + 1; y < end; ++y) std::memcpy(rowAt(y), first, static_cast<size_t>(r.w) * 4);
        return;
    }
    Blend blend(c);
    for (int y = top; y < end; ++y) blend.Row(rowAt(y), r.w);
}

}  // namespace

void SurfaceFill::Fill(SDL_Surface* surface, SDL_Rect area, SDL_Color c) {
    // Clipped to the surface here, not by a library call per fill: a board is thousands.
    const int left = std::max(area.x, 0), top = std::max(area.y, 0);
    const int right = static_cast<int>(std::min<std::int64_t>(std::int64_t{area.x} + area.w, surface->w));
    const int bottom = static_cast<int>(std::min<std::int64_t>(std::int64_t{area.y} + area.h, surface->h));
    if (c.a == 0 || left >= right || top >= bottom) return;
    const SDL_Rect r{left, top, right - left, bottom - top};
    // A large area (the background, a dimming veil over the screen) in bands side by side:
    // every pixel comes out the same whichever band it is in.
    const size_t pixels = static_cast<size_t>(r.w) * r.h;
    const int bands = std::clamp(static_cast<int>(pixels / kPixelsPerBand), 1, std::max(1, r.h));
    if (bands == 1) return FillRows(surface, r, r.y, r.y + r.h, c);
    ThreadPool::Shared().ForEach(static_cast<size_t>(bands), [=](size_t band) {
        const int from = r.y + static_cast<int>(static_cast<long long>(r.h) * static_cast<int>(band) / bands);
        const int to = r.y + static_cast<int>(static_cast<long long>(r.h) * (static_cast<int>(band) + 1) / bands);
        FillRows(surface, r, from, to, c);
    });
}

}  // namespace engine
