#pragma once
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/MappedFile.h"
#include "engine/render/SdlHandles.h"

namespace engine {

// Glyphs rendered once per size bucket into texture pages and drawn as quads, so labels
// that change every frame (counters, coins) cost no new textures. Sizes are bucketed and
// scaled, so a zooming board does not render a new size per frame.
class GlyphAtlas {
public:
    struct Glyph {
        SDL_Texture* page = nullptr;
        SDL_FRect uv{};
        int width = 0, height = 0;  // bitmap size in bucket pixels
        int advance = 0;
    };

    GlyphAtlas(SDL_Renderer* renderer, std::filesystem::path fontFile);
    bool ok() const { return !fontFile_.empty(); }

    static int BucketFor(float pixelSize);
    const Glyph* Get(char32_t cp, int bucket, bool bold);
    // The glyphs a frame is about to Get: those not rendered yet are rendered side by side
    // (on the shared thread pool), so the frame finds them ready, placed as Get places them.
    struct Wanted {
        char32_t cp;
        int bucket;
        bool bold;
    };
    void Prepare(const std::vector<Wanted>& wanted);
    int LineHeight(int bucket, bool bold);
    void Upload();  // sends pages changed since the last draw
    size_t glyphCount() const { return glyphs_.size(); }

private:
    // A page is held once, as its texture: new glyphs wait as small surfaces of their own
    // until the next upload, instead of in a copy of the whole page.
    struct Pending {
        SDL_Rect at;
        SurfacePtr glyph;  // in the page's pixel format
    };
    struct Page {
        TexturePtr texture;
        int cursorX = 0, cursorY = 0, rowHeight = 0;
        std::vector<Pending> pending;
    };
    TTF_Font* Font(int bucket, bool bold);
    static SurfacePtr Render(TTF_Font* font, char32_t cp, int bucket, Glyph& g);
    bool Place(SurfacePtr glyph, Glyph& out);  // the glyph in the pages' pixel format

    SDL_Renderer* renderer_;
    std::filesystem::path fontFile_;
    // Every size of the font reads the one mapping (made when the first size opens), which
    // outlives them.
    std::unique_ptr<MappedFile> fontBytes_;
    std::map<std::pair<int, bool>, FontPtr> fonts_;
    std::map<std::tuple<char32_t, int, bool>, Glyph> glyphs_;
    std::vector<Page> pages_;
};

}  // namespace engine
