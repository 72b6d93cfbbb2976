#pragma once
#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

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
    // A copy of `source` (a texture of this store) made once at w x h pixels, for drawing in
    // memory: there a scaled draw costs many times an unscaled one, and an image is mostly
    // drawn at one size frame after frame. A few sizes are kept per texture; the passing
    // sizes of a tween replace each other. The copy is as opaque as its source.
    SDL_Texture* Sized(SDL_Texture* source, int w, int h);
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
    static constexpr size_t kSizedCopies = 4;
    struct SizedCopy {
        int w, h;
        std::uint64_t used;
        TexturePtr texture;
    };
    TexturePtr ScaledCopy(SDL_Texture* source, int w, int h);
    void Forget(const TexturePtr& texture) { sized_.erase(texture.get()); }

    SDL_Renderer* renderer_;
    std::map<std::pair<const Bitmap*, bool>, Entry> bitmaps_;
    std::map<std::string, TexturePtr> generated_;
    std::map<SDL_Texture*, std::vector<SizedCopy>> sized_;
    std::uint64_t draws_ = 0;
};

}  // namespace engine
