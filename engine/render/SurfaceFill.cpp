#include "engine/render/SurfaceFill.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace engine {
namespace {

// x / 255 rounded, exact for the products of two bytes.
inline std::uint32_t Div255(std::uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

void BlendRow(std::uint32_t* row, int count, SDL_Color c) {
    const std::uint32_t a = c.a, keep = 255 - a;
    const std::uint32_t r = c.r * a, g = c.g * a, b = c.b * a;
    for (int i = 0; i < count; ++i) {
        const std::uint32_t d = row[i];
        const std::uint32_t dr = Div255(((d >> 16) & 0xFF) * keep + r);
        const std::uint32_t dg = Div255(((d >> 8) & 0xFF) * keep + g);
        const std::uint32_t db = Div255((d & 0xFF) * keep + b);
        const std::uint32_t da = a + Div255((d >> 24) * keep);
        row[i] = da << 24 | dr << 16 | dg << 8 | db;
    }
}

}  // namespace

void SurfaceFill::Fill(SDL_Surface* surface, SDL_Rect area, SDL_Color c) {
    const SDL_Rect bounds{0, 0, surface->w, surface->h};
    SDL_Rect r;
    if (c.a == 0 || !SDL_IntersectRect(&area, &bounds, &r)) return;
    const std::uint32_t opaque = 0xFF000000u | static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b;
    auto* base = static_cast<std::uint8_t*>(surface->pixels);
    const auto rowAt = [&](int y) { return reinterpret_cast<std::uint32_t*>(base + static_cast<ptrdiff_t>(y) * surface->pitch) + r.x; };
    if (c.a == 255) {
        // One row pixel by pixel, the others copied from it: the library's copy moves wide
        // blocks, where a loop of single pixels stores one at a time.
        std::uint32_t* first = rowAt(r.y);
        std::fill_n(first, r.w, opaque);
        for (int y = r.y + 1; y < r.y + r.h; ++y) std::memcpy(rowAt(y), first, static_cast<size_t>(r.w) * 4);
        return;
    }
    for (int y = r.y; y < r.y + r.h; ++y) BlendRow(rowAt(y), r.w, c);
}

}  // namespace engine
