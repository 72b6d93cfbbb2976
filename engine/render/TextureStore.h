#pragma once
#include <SDL.h>

#include <map>
#include <memory>
#include <string>

#include "engine/image/Bitmap.h"
#include "engine/render/SdlHandles.h"

namespace engine {

// GPU copies of bitmaps (re-uploaded when a bitmap changes) and the generated flat shapes
// the interface is drawn with: circles and the quarter discs of round(R) corners. Plain
// rectangles need no texture.
class TextureStore {
public:
    explicit TextureStore(SDL_Renderer* renderer) : renderer_(renderer) {}

    struct Uploaded {
        SDL_Texture* texture = nullptr;
        bool opaque = false;  // every pixel fully opaque: drawn at full alpha it needs no blending
    };
    Uploaded ForBitmap(const std::shared_ptr<Bitmap>& bitmap, bool grey);
    SDL_Texture* Circle();
    // A quarter disc of radius `radius` pixels, for the corners of round(R).
    SDL_Texture* Corner(int radius);
    void DropUnused();  // frees textures of bitmaps nobody holds any more

private:
    SDL_Texture* Upload(const Bitmap& bitmap, bool grey, SDL_Texture* reuse, bool& opaque);
    SDL_Texture* Generated(const std::string& key, int size, float (*coverage)(float x, float y, float size));

    struct Entry {
        std::weak_ptr<Bitmap> bitmap;
        std::uint64_t version;
        TexturePtr texture;
        bool opaque = false;
    };
    SDL_Renderer* renderer_;
    std::map<std::pair<const Bitmap*, bool>, Entry> bitmaps_;
    std::map<std::string, TexturePtr> generated_;
};

}  // namespace engine
