#pragma once
#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/image/Bitmap.h"
#include "engine/image/Color.h"
#include "engine/render/SdlHandles.h"

namespace engine {

// GPU copies of bitmaps (re-uploaded when a bitmap changes) and the generated flat shapes
// the interface is drawn with: circles and the quarter discs of round(R) corners. Plain
// rectangles need no texture. Copies are kept in the offscreen frame's own pixel order,
// which the software renderer scales and blends fastest.
class TextureStore {
public:
    // Resized copies take at most `resizedBudget` bytes together; past it, the ones drawn
    // longest ago go first.
    static constexpr size_t kResizedBudget = size_t{48} << 20;
    explicit TextureStore(SDL_Renderer* renderer, size_t resizedBudget = kResizedBudget)
        : renderer_(renderer), resizedBudget_(resizedBudget) {}

    struct Uploaded {
        SDL_Texture* texture = nullptr;
        bool opaque = false;  // every pixel fully opaque: drawn at full alpha it needs no blending
    };
    Uploaded ForBitmap(const std::shared_ptr<Bitmap>& bitmap, bool grey);
    // The bitmap already resized to w x h pixels, so the software renderer copies it unscaled
    // instead of resampling it in every frame: a sharp (point-filtered) bitmap at any other
    // size, a smooth one drawn smaller (averaged, which looks better than SDL's sampling too).
    // Copies nobody drew for a while are dropped, so an animated size leaves none behind.
    Uploaded ForBitmapAt(const std::shared_ptr<Bitmap>& bitmap, bool grey, int w, int h);
    // What a frame is about to ask ForBitmapAt, Circle and Corner for: those textures not
    // made yet are made side by side (on the shared thread pool), so that drawing only sends
    // them. A scene's first frame makes many at once (each icon shrunk, each thumbnail
    // enlarged, the corners of its panels in their colours).
    struct Wanted {
        std::shared_ptr<Bitmap> bitmap;
        bool grey = false;
        int w = 0, h = 0;
    };
    struct WantedShape {
        int radius = 0;  // a corner's; 0 for the circle
        Color colour;
    };
    void Prepare(const std::vector<Wanted>& wanted, const std::vector<WantedShape>& shapes = {});
    size_t resizedCount() const { return resized_.size(); }
    size_t resizedBytes() const { return resizedBytes_; }
    // Shapes come in the colour they are drawn in (its alpha aside), so drawing them needs
    // no colour modulation, which the software renderer does slowly.
    SDL_Texture* Circle(Color colour);
    // A quarter disc of radius `radius` pixels, for the corners of round(R).
    SDL_Texture* Corner(int radius, Color colour);
    void DropUnused();  // once a frame: frees textures of bitmaps nobody holds or draws any more

    // Generated shapes are the part of their texture a disc covers: centre (c, c), in pixels.
    struct Disc {
        float centre;
        float radius;
    };

private:
    static std::vector<std::uint8_t> BytesAt(const Bitmap& bitmap, int w, int h);
    static bool DrawnResized(const Bitmap& bitmap, int w, int h);
    static bool ToTextureOrder(std::vector<std::uint8_t>& bytes, bool grey);
    SDL_Texture* Upload(const std::vector<std::uint8_t>& bytes, int w, int h, bool pointFilter, SDL_Texture* reuse);
    // Textures drawn blended: one to be sent its pixels, or one locked for them to be written in.
    TexturePtr NewTexture(Uint32 format, int w, int h);
    TexturePtr NewLockedTexture(Uint32 format, int w, int h, void*& pixels, int& pitch);
    struct Shape {
        std::string name;
        int size;  // of its square texture, in pixels
        Disc disc;
    };
    static Shape CircleShape();
    static Shape CornerShape(int radius);
    static std::vector<std::uint8_t> Coverage(int size, Disc disc);
    static std::uint32_t Rgb(Color colour);
    static void Paint(const std::vector<std::uint8_t>& alpha, std::uint32_t rgb, int size, void* pixels, int pitch);
    SDL_Texture* Generated(const Shape& shape, Color colour);
    const std::vector<std::uint8_t>& AlphaOf(const Shape& shape);
    // A shape Prepare makes the textures of, one for each colour wanted: made here, filled on
    // any thread (its coverage worked out there too, when it is new), then kept.
    struct ShapeJob {
        Shape shape;
        const std::vector<std::uint8_t>* known = nullptr;  // the coverage, when worked out before
        std::vector<std::uint8_t> coverage;                // else worked out by the job
        struct Colour {
            std::uint32_t rgb;
            TexturePtr texture;
            void* pixels = nullptr;  // the texture's, locked while the job fills them
            int pitch = 0;
        };
        std::vector<Colour> colours;
    };
    std::vector<ShapeJob> PlanShapes(const std::vector<WantedShape>& wanted);
    static void Make(ShapeJob& job);
    void Keep(std::vector<ShapeJob>& jobs);

    struct Entry {
        std::weak_ptr<Bitmap> bitmap;
        std::uint64_t version;
        bool pointFilter = false;  // as uploaded: a bitmap marked sharp later is uploaded again
        TexturePtr texture;
        bool opaque = false;
        long lastUse = 0;  // frame number
        size_t bytes = 0;  // of a resized copy
    };
    static bool Fresh(const Entry& e, const std::shared_ptr<Bitmap>& bitmap);
    void Forget(std::map<std::tuple<const Bitmap*, bool, int, int>, Entry>::iterator resized);
    void KeepWithinBudget(const Entry& keep);
    Uploaded Current(Entry& e, const std::shared_ptr<Bitmap>& bitmap, bool grey, int w, int h);
    SDL_Renderer* renderer_;
    std::map<std::pair<const Bitmap*, bool>, Entry> bitmaps_;
    std::map<std::tuple<const Bitmap*, bool, int, int>, Entry> resized_;
    // Textures made by Prepare for this frame, by the bitmap's version, the grey look and
    // the size; taken by the entry that draws them.
    struct Made {
        TexturePtr texture;
        bool opaque = false;
    };
    std::map<std::tuple<std::uint64_t, bool, int, int>, Made> prepared_;
    size_t resizedBudget_;
    size_t resizedBytes_ = 0;
    long frame_ = 0;
    std::map<std::string, std::vector<std::uint8_t>> shapes_;  // coverage per pixel, by shape
    std::map<std::pair<std::string, std::uint32_t>, TexturePtr> generated_;
};

}  // namespace engine
