#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/image/Color.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/SubtreeSignatures.h"
#include "engine/render/TextureStore.h"
#include "engine/scene/Node.h"
#include "engine/ui/Label.h"

namespace engine {

class Image;
class StateHash;

// Draws the scene on the logical 1080 x 1920 screen: the world under the camera first, then
// the interface, then the toast. Sibling order is draw order; what is off screen or clipped
// away is skipped; quads that share a texture go out in one call.
class Renderer {
public:
    // `surface`: the software renderer's target when drawing into memory, else null.
    Renderer(SDL_Renderer* sdl, SDL_Surface* surface);
    void DrawFrame();
    // What the next DrawFrame would show, folded into one number: every value it would draw
    // from, the camera, the toast, the shake and the background included. Two frames with the
    // same signature draw the same pixels, so a window need not draw a still screen again.
    std::uint64_t Signature();
    // The same walking every node, reusing no subtree's signature (Node::cachesSignature):
    // what tests hold Signature against, so that no change below such a node goes unseen.
    std::uint64_t SignatureOfEveryNode();
    Color background = Color::FromBytes(0xF4, 0xF1, 0xEC);
    size_t cachedGlyphs() const { return glyphs_.glyphCount(); }

    // Width in logical pixels of a text line at a pixel size (for layout decisions).
    float MeasureLine(std::string_view text, float pixelSize, bool bold);

private:
    struct Transform {
        Vec2 position;
        Vec2 scale{1, 1};
    };
    template <bool kSigning>
    void VisitTree(const Node& node, Space space, Transform parent, StateHash& h);
    void DrawScene();  // the world, then the interface
    void PrepareScene();
    static Rect Fitted(const Image& image, const Bitmap& bitmap, const Rect& r);
    template <bool kSigning>
    void VisitChildren(const Node& node, Space space, Transform t, StateHash& h);
    std::uint64_t Sign(bool reuseSubtrees);
    void DrawImage(const Image& image, const Rect& r, float pixelScale);
    void DrawRound(const Rect& r, float radius, Color c);
    static float RoundRadius(const std::string& shape);  // of "round(R)", in units
    static float CornerSide(const Rect& r, float radius);
    void DrawLabel(const Label& label, const Rect& r, float pixelSize);
    void DrawToast();
    void DrawText(std::string_view text, const Rect& box, float pixelSize, bool bold, TextAlign align, Color color,
                  bool balanced);

    const bool software_;  // drawing into memory
    TextureStore textures_;
    GlyphAtlas glyphs_;
    QuadBatch batch_;
    std::optional<Rect> clip_;  // what the clipping nodes being drawn let through
    // While PrepareScene walks the tree: the pictures the frame draws and where, the glyphs
    // of its texts and its circles' and corners' shapes, instead of drawing them.
    struct Placed {
        const Image* image;
        Rect r;
    };
    struct Placing {
        std::vector<Placed> images;
        std::vector<GlyphAtlas::Wanted> glyphs;
        std::vector<TextureStore::WantedShape> shapes;
    };
    Placing* placing_ = nullptr;
    std::optional<int> preparedScene_;  // the scene whose first frame was prepared
    SubtreeSignatures subtrees_;
    bool reuseSubtrees_ = true;
};

}  // namespace engine
