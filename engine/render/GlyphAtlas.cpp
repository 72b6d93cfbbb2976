#include "engine/render/GlyphAtlas.h"

#include <algorithm>
#include <set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ThreadPool.h"

namespace engine {
namespace {

// A screen's labels fit in a page or two of this size; a small page costs little memory to
// start with and to upload again when glyphs are added.
constexpr int kPageSize = 512;
constexpr int kClearRows = 16;
constexpr int kBuckets[] = {10, 14, 18, 24, 30, 38, 48, 60, 76, 96, 120};

}  // namespace

GlyphAtlas::GlyphAtlas(SDL_Renderer* renderer, std::filesystem::path fontFile)
    : renderer_(renderer), fontFile_(std::move(fontFile)) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error(std::string("cannot start the font engine: ") + TTF_GetError());
        fontFile_.clear();
    }
}

int GlyphAtlas::BucketFor(float pixelSize) {
    for (int b : kBuckets)
        if (pixelSize <= b) return b;
    return kBuckets[std::size(kBuckets) - 1];
}

TTF_Font* GlyphAtlas::Font(int bucket, bool bold) {
    auto& font = fonts_[{bucket, bold}];
    if (!font && ok()) {
        if (!fontBytes_) fontBytes_ = std::make_unique<MappedFile>(fontFile_);
        SDL_RWops* bytes = fontBytes_->empty()
                               ? SDL_RWFromFile(fontFile_.c_str(), "rb")
                               : SDL_RWFromConstMem(fontBytes_->data(), static_cast<int>(fontBytes_->size()));
        font.reset(bytes ? TTF_OpenFontRW(bytes, 1, bucket) : nullptr);
        if (!font) {
            Log::Error("cannot open font " + fontFile_.string() + ": " + TTF_GetError());
            fontFile_.clear();
            return nullptr;
        }
        TTF_SetFontStyle(font.get(), bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    }
    return font.get();
}

int GlyphAtlas::LineHeight(int bucket, bool bold) {
    TTF_Font* f = Font(bucket, bold);
    return f ? TTF_FontHeight(f) : bucket;
}

bool GlyphAtlas::Place(SurfacePtr glyph, Glyph& out) {
    const int w = glyph->w, h = glyph->h;
    if (w + 2 > kPageSize || h + 2 > kPageSize) return false;
    auto fits = [&](Page& p) {
        if (p.cursorX + w + 1 > kPageSize) {
            p.cursorX = 0;
            p.cursorY += p.rowHeight + 1;
            p.rowHeight = 0;
        }
        return p.cursorY + h + 1 <= kPageSize;
    };
    if (pages_.empty() || !fits(pages_.back())) {
        Page p;
        p.texture.reset(
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kPageSize, kPageSize));
        if (!p.texture) return false;
        SDL_SetTextureBlendMode(p.texture.get(), SDL_BLENDMODE_BLEND);
        // A new texture holds nothing defined yet: clear white, so the edges of glyphs blend
        // towards their own colour. A few rows at a time: a whole page's worth of bytes would
        // cost more to make than to send.
        const std::vector<Uint32> clear(static_cast<size_t>(kPageSize) * kClearRows, SDL_SwapLE32(0x00FFFFFF));
        for (int y = 0; y < kPageSize; y += kClearRows) {
            const SDL_Rect rows{0, y, kPageSize, std::min(kClearRows, kPageSize - y)};
            SDL_UpdateTexture(p.texture.get(), &rows, clear.data(), kPageSize * 4);
        }
        pages_.push_back(std::move(p));
    }
    Page& page = pages_.back();
    SDL_Rect to{page.cursorX, page.cursorY, w, h};
    page.pending.push_back({to, std::move(glyph)});
    out.page = page.texture.get();
    out.uv = {static_cast<float>(to.x) / kPageSize, static_cast<float>(to.y) / kPageSize,
              static_cast<float>(w) / kPageSize, static_cast<float>(h) / kPageSize};
    out.width = w;
    out.height = h;
    page.cursorX += w + 1;
    page.rowHeight = std::max(page.rowHeight, h);
    return true;
}

// A glyph's advance, and its picture in the pages' pixel format (none for a space).
SurfacePtr GlyphAtlas::Render(TTF_Font* font, char32_t cp, int bucket, Glyph& g) {
    int minx, maxx, miny, maxy;
    if (TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &g.advance) != 0) g.advance = bucket / 2;
    if (cp == U' ' || cp == U'\u3000') return nullptr;
    // Rendered as a one-glyph line so every glyph shares the font's baseline and height.
    SurfacePtr s(TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255}));
    return SurfacePtr(s ? SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
}

const GlyphAtlas::Glyph* GlyphAtlas::Get(char32_t cp, int bucket, bool bold) {
    const auto key = std::make_tuple(cp, bucket, bold);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    TTF_Font* font = Font(bucket, bold);
    if (!font) return nullptr;
    Glyph g;
    if (SurfacePtr s = Render(font, cp, bucket, g)) Place(std::move(s), g);
    return &glyphs_.emplace(key, g).first->second;
}

// The font engine lets each font be used by one thread at a time: a font's glyphs are
// rendered on one thread, different fonts side by side. They are placed on the pages in the
// order asked for, where Get would have placed them one by one.
void GlyphAtlas::Prepare(const std::vector<Wanted>& wanted) {
    struct Job {
        std::tuple<char32_t, int, bool> key;
        TTF_Font* font;
        Glyph glyph;
        SurfacePtr rendered;
    };
    std::vector<Job> jobs;
    std::set<std::tuple<char32_t, int, bool>> planned;
    std::vector<TTF_Font*> fonts;
    for (const Wanted& w : wanted) {
        const auto key = std::make_tuple(w.cp, w.bucket, w.bold);
        if (glyphs_.count(key) || !planned.insert(key).second) continue;
        TTF_Font* font = Font(w.bucket, w.bold);  // opened here: opening is not for two threads at once
        if (!font) return;
        if (std::find(fonts.begin(), fonts.end(), font) == fonts.end()) fonts.push_back(font);
        jobs.push_back({key, font, {}, nullptr});
    }
    ThreadPool::Shared().ForEach(fonts.size(), [&](size_t i) {
        for (Job& j : jobs)
            if (j.font == fonts[i]) j.rendered = Render(j.font, std::get<0>(j.key), std::get<1>(j.key), j.glyph);
    });
    for (Job& j : jobs) {
        if (j.rendered) Place(std::move(j.rendered), j.glyph);
        glyphs_.emplace(j.key, j.glyph);
    }
}

void GlyphAtlas::Upload() {
    // Only the new glyphs: a label of a few new glyphs sends a few kilobytes, not the page.
    for (Page& p : pages_) {
        for (const Pending& g : p.pending) SDL_UpdateTexture(p.texture.get(), &g.at, g.glyph->pixels, g.glyph->pitch);
        p.pending.clear();
    }
}

}  // namespace engine
