#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/StateHash.h"
#include "engine/device/ScreenEffects.h"
#include "engine/render/FontSettings.h"
#include "engine/render/LineBreaker.h"
#include "engine/render/Utf8.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

std::filesystem::path FontFile() {
    auto f = FontSettings::FindFont();
    if (!f) Log::Error("no CJK font found: set PIXELCOLOR_FONT or install fonts-wqy-microhei");
    return f.value_or(std::filesystem::path{});
}

constexpr SDL_FRect kWholeTexture{0, 0, 1, 1};

Color Tinted(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

}  // namespace

Renderer::Renderer(SDL_Renderer* sdl, SDL_Surface* surface)
    : software_(surface != nullptr), textures_(sdl), glyphs_(sdl, FontFile()), batch_(sdl, surface) {}

void Renderer::DrawFrame() {
    if (const int scene = SceneManager::Get().currentScene(); scene != preparedScene_) {
        preparedScene_ = scene;
        PrepareScene();
    }
    batch_.Clear(background);
    batch_.SetOffset(ScreenEffects::shakeOffset());
    DrawScene();
    DrawToast();
    batch_.Finish();
    textures_.DropUnused();
}

// A scene's first frame has most of its pictures to decode, its textures to make and its
// glyphs to render, each on its own of the others: the frame is first walked as drawing walks
// it, noting the pictures it draws and where and the glyphs of its texts, and then the files
// are decoded, the textures' pixels made and the glyphs rendered side by side on the shared
// thread pool. Drawing then finds them made. Later frames draw what changes as it comes,
// without this walk.
void Renderer::PrepareScene() {
    Placing placing;
    placing_ = &placing;
    DrawScene();
    placing_ = nullptr;
    const std::vector<Placed>& placed = placing.images;
    std::vector<std::string> files;
    for (const Placed& p : placed)
        if (!p.image->sprite->undecoded().empty()) files.push_back(p.image->sprite->undecoded());
    // The glyphs as one part beside the files: rendered while a large picture decodes.
    Resources::DecodeAhead(files, [&] { glyphs_.Prepare(placing.glyphs); });
    std::vector<TextureStore::Wanted> textures;
    for (const Placed& p : placed) {
        const std::shared_ptr<Bitmap>& bitmap = p.image->sprite->bitmap();
        if (!bitmap) continue;
        const Rect box = Fitted(*p.image, *bitmap, p.r);
        textures.push_back({bitmap, p.image->grey, software_ ? static_cast<int>(std::lround(box.w)) : bitmap->width(),
                            software_ ? static_cast<int>(std::lround(box.h)) : bitmap->height()});
    }
    textures_.Prepare(textures, placing.shapes);
}

void Renderer::DrawScene() {
    StateHash unused;
    const auto& roots = SceneManager::Get().roots();
    for (Space space : {Space::World, Space::UI})
        for (const auto& root : roots)
            if (root->space == space) VisitTree<false>(*root, space, {}, unused);
}

std::uint64_t Renderer::Signature() { return Sign(true); }

std::uint64_t Renderer::SignatureOfEveryNode() { return Sign(false); }

std::uint64_t Renderer::Sign(bool reuseSubtrees) {
    reuseSubtrees_ = reuseSubtrees;
    StateHash h;
    h.Add(background);
    h.Add(ScreenEffects::shakeOffset());
    const std::string& toast = ScreenEffects::toast();
    h.Add(std::string_view(toast));
    if (!toast.empty()) h.Add(ScreenEffects::toastFade());
    const auto& roots = SceneManager::Get().roots();
    for (Space space : {Space::World, Space::UI})
        for (const auto& root : roots)
            if (root->space == space) VisitTree<true>(*root, space, {}, h);
    if (reuseSubtrees) subtrees_.EndFrame();
    return h.value();
}

// Drawing and signing walk the tree alike: a node skipped, culled or clipped here is so in
// both, and whatever is drawn from goes into the signature (the place on screen of every node
// visited, what the components drawn there draw from, each clip). A mark stands for what is
// skipped, so that hiding one node and showing another never cancel out.
template <bool kSigning>
void Renderer::VisitTree(const Node& node, Space space, Transform parent, StateHash& h) {
    if (!node.activeSelf() || node.destroyed()) {
        if constexpr (kSigning) h.Add(std::uint64_t{0x5EED});
        return;
    }
    const Transform t{parent.position + node.localPosition().Scaled(parent.scale),
                      parent.scale.Scaled(node.localScale())};
    const Vec2 size{node.size().x * std::abs(t.scale.x), node.size().y * std::abs(t.scale.y)};
    const Rect world{t.position.x - node.pivot().x * size.x, t.position.y - node.pivot().y * size.y, size.x, size.y};
    const Rect screen = Screen::ToScreen(space, world);
    const float pixelScale = std::abs(t.scale.y) * Screen::UnitsToPixels(space);
    const bool onScreen = screen.Overlaps(Screen::Bounds());
    if constexpr (kSigning) {
        h.Add(Vec2{screen.x, screen.y});
        h.Add(Vec2{screen.w, screen.h});
        h.Add(pixelScale);
        h.Add(node.contained);
    }
    if (!onScreen && node.contained) return;
    if (onScreen && node.drawsComponents()) {
        for (const auto& c : node.components()) {
            if constexpr (kSigning) {
                c->AddDrawnState(h);
                continue;
            }
            if (const Image* image = c->AsImage()) DrawImage(*image, screen, pixelScale);
            else if (const Label* label = c->AsLabel()) DrawLabel(*label, screen, label->fontSize * pixelScale);
        }
    }
    if constexpr (kSigning) h.Add(static_cast<std::uint64_t>(node.childCount()));
    if (!node.clipsChildren) {
        VisitChildren<kSigning>(node, space, t, h);
        return;
    }
    // A clip inside a clip shows only what both let through (a list row inside a list).
    const std::optional<Rect> outer = clip_;
    const Rect inner = outer ? outer->Intersection(screen) : screen.Intersection(Screen::Bounds());
    if constexpr (kSigning) {
        h.Add(Vec2{inner.x, inner.y});
        h.Add(Vec2{inner.w, inner.h});
    }
    if (inner.w <= 0 || inner.h <= 0) return;
    clip_ = inner;
    if constexpr (!kSigning) batch_.SetClip(&inner);
    VisitChildren<kSigning>(node, space, t, h);
    clip_ = outer;
    if constexpr (!kSigning) batch_.SetClip(outer ? &*outer : nullptr);
}

// Where an image draws its bitmap within its rect r: all of it, or centred at the bitmap's
// own proportions.
Rect Renderer::Fitted(const Image& image, const Bitmap& b, const Rect& r) {
    if (!image.preserveAspect || b.width() <= 0 || b.height() <= 0) return r;
    const float k = std::min(r.w / b.width(), r.h / b.height());
    return {r.x + (r.w - b.width() * k) / 2, r.y + (r.h - b.height() * k) / 2, b.width() * k, b.height() * k};
}

// Below a node that caches its signature, the children's own values are signed once until
// something changes, and each frame adds only where they stand: the transform, the camera and
// the clip that the walk would place and cull them with.
template <bool kSigning>
void Renderer::VisitChildren(const Node& node, Space space, Transform t, StateHash& h) {
    if constexpr (kSigning) {
        if (node.cachesSignature && reuseSubtrees_) {
            h.Add(t.position);
            h.Add(t.scale);
            h.Add(space);
            h.Add(Screen::cameraPosition());
            h.Add(clip_.has_value());
            if (clip_) {
                h.Add(Vec2{clip_->x, clip_->y});
                h.Add(Vec2{clip_->w, clip_->h});
            }
            h.Add(subtrees_.ContentBelow(node));
            return;
        }
    }
    for (const auto& child : node.children()) VisitTree<kSigning>(*child, space, t, h);
}

void Renderer::DrawImage(const Image& image, const Rect& r, float pixelScale) {
    if (image.color.a <= 0 || r.w <= 0 || r.h <= 0) return;
    if (placing_) {
        if (image.sprite) placing_->images.push_back({&image, r});
        else if (image.shape == "circle") placing_->shapes.push_back({0, image.color});
        else if (image.shape.rfind("round(", 0) == 0)
            if (const float k = CornerSide(r, RoundRadius(image.shape) * pixelScale); k >= 1)
                placing_->shapes.push_back({static_cast<int>(k), image.color});
        return;
    }
    if (image.sprite) {
        // A sprite whose picture could not be decoded draws nothing (its file was logged).
        const std::shared_ptr<Bitmap>& bitmap = image.sprite->bitmap();
        if (!bitmap) return;
        const Rect box = Fitted(image, *bitmap, r);
        // In memory, an image is copied from one resized to its box, not resampled every frame.
        const TextureStore::Uploaded drawn =
            software_ ? textures_.ForBitmapAt(bitmap, image.grey, static_cast<int>(std::lround(box.w)),
                                              static_cast<int>(std::lround(box.h)))
                      : textures_.ForBitmap(bitmap, image.grey);
        batch_.Add(drawn.texture, box, kWholeTexture, image.color, drawn.opaque);
        return;
    }
    const std::string& shape = image.shape;
    if (shape == "rect") {  // NOLINT(bugprone-branch-clone): first, as most of what is drawn: every board cell
        batch_.Add(nullptr, r, kWholeTexture, image.color);
    } else if (shape == "circle") {
        batch_.Add(textures_.Circle(image.color), r, kWholeTexture, Color::White().WithAlpha(image.color.a));
    } else if (shape.rfind("round(", 0) == 0) {
        DrawRound(r, RoundRadius(shape) * pixelScale, image.color);
    } else {
        batch_.Add(nullptr, r, kWholeTexture, image.color);
    }
}

// Nine pieces: four quarter-disc corners, and plain quads between them. Edges are snapped
// to whole pixels so that pieces of a translucent shape neither overlap nor leave a seam.
float Renderer::RoundRadius(const std::string& shape) { return std::strtof(shape.c_str() + 6, nullptr); }

// A corner piece's side in whole pixels: the radius, at most half the shape's width and height.
float Renderer::CornerSide(const Rect& r, float radius) {
    return std::round(std::max(0.f, std::min({radius, r.w / 2, r.h / 2})));
}

void Renderer::DrawRound(const Rect& r, float radius, Color c) {
    const float k = CornerSide(r, radius);
    if (k < 1) {
        batch_.Add(nullptr, r, kWholeTexture, c);
        return;
    }
    SDL_Texture* corner = textures_.Corner(static_cast<int>(k), c);
    const Color alphaOnly = Color::White().WithAlpha(c.a);
    const float x0 = std::round(r.x), x3 = std::round(r.x + r.w), y0 = std::round(r.y), y3 = std::round(r.y + r.h);
    const float x1 = x0 + k, x2 = x3 - k, y1 = y0 + k, y2 = y3 - k;
    batch_.Add(nullptr, {x1, y0, x2 - x1, y3 - y0}, kWholeTexture, c);
    batch_.Add(nullptr, {x0, y1, k, y2 - y1}, kWholeTexture, c);
    batch_.Add(nullptr, {x2, y1, k, y2 - y1}, kWholeTexture, c);
    // The corner texture is the top-left piece; the others mirror it through their uv.
    batch_.Add(corner, {x0, y2, k, k}, {0, 0, 1, 1}, alphaOnly);
    batch_.Add(corner, {x2, y2, k, k}, {1, 0, -1, 1}, alphaOnly);
    batch_.Add(corner, {x0, y0, k, k}, {0, 1, 1, -1}, alphaOnly);
    batch_.Add(corner, {x2, y0, k, k}, {1, 1, -1, -1}, alphaOnly);
}

void Renderer::DrawLabel(const Label& label, const Rect& r, float pixelSize) {
    if (label.text.empty() || label.color.a <= 0 || pixelSize < 2) return;
    if (placing_) {
        const int bucket = GlyphAtlas::BucketFor(pixelSize);
        for (char32_t cp : Utf8::Decode(label.text))
            if (cp != U'\n') placing_->glyphs.push_back({cp, bucket, label.bold});
        return;
    }
    DrawText(label.text, r, pixelSize, label.bold, label.align, label.color, label.balanced);
}

float Renderer::MeasureLine(std::string_view text, float pixelSize, bool bold) {
    const int bucket = GlyphAtlas::BucketFor(pixelSize);
    const float k = pixelSize / bucket;
    float w = 0;
    for (char32_t cp : Utf8::Decode(text))
        if (const auto* g = glyphs_.Get(cp, bucket, bold)) w += g->advance * k;
    return w;
}

void Renderer::DrawText(std::string_view text, const Rect& box, float pixelSize, bool bold, TextAlign align,
                        Color color, bool balanced) {
    if (!glyphs_.ok()) return;
    const int bucket = GlyphAtlas::BucketFor(pixelSize);
    const float k = pixelSize / bucket;
    std::vector<const GlyphAtlas::Glyph*> glyphs;
    std::vector<LineBreaker::Item> items;
    for (char32_t cp : Utf8::Decode(text)) {
        const auto* g = cp == U'\n' ? nullptr : glyphs_.Get(cp, bucket, bold);
        if (!g && cp != U'\n') continue;
        glyphs.push_back(g);
        items.push_back({cp, g ? g->advance * k : 0});
    }
    // Lines break at newlines and wherever a line would overflow a box that has a width.
    const auto lines = LineBreaker::Break(items, box.w, balanced);
    glyphs_.Upload();
    const float lineHeight = glyphs_.LineHeight(bucket, bold) * k;
    const float centreY = box.y + box.h / 2;
    float top = centreY + lines.size() * lineHeight / 2;
    for (const LineBreaker::Line& line : lines) {
        float x = box.x;
        if (align == TextAlign::Center) x = box.x + (box.w - line.width) / 2;
        else if (align == TextAlign::Right) x = box.x + box.w - line.width;
        for (size_t i = line.begin; i < line.end; ++i) {
            const auto* g = glyphs[i];
            if (g->page) batch_.Add(g->page, {x, top - g->height * k, g->width * k, g->height * k}, g->uv, color);
            x += g->advance * k;
        }
        top -= lineHeight;
    }
}

void Renderer::DrawToast() {
    const std::string& text = ScreenEffects::toast();
    if (text.empty()) return;
    const float fade = ScreenEffects::toastFade();
    constexpr float kPixelSize = 40;
    constexpr float kMaxWidth = 960, kPadding = 80, kOneLine = 100;
    const float line = MeasureLine(text, kPixelSize, false);
    const float w = std::min(kMaxWidth, line + kPadding);
    // A long text (a file's path) wraps, and the panel grows to hold its lines.
    const float lines = std::max(1.f, std::ceil(line / (kMaxWidth - kPadding)));
    const int bucket = GlyphAtlas::BucketFor(kPixelSize);
    const float lineHeight = glyphs_.ok() ? glyphs_.LineHeight(bucket, false) * kPixelSize / bucket : kPixelSize;
    const Rect panel{(Screen::kWidth - w) / 2, 300, w, kOneLine + (lines - 1) * lineHeight};
    DrawRound(panel, 50, Tinted(Color{0.1f, 0.1f, 0.12f, 0.85f}, fade));
    DrawText(text, {panel.x + 40, panel.y, panel.w - 80, panel.h}, kPixelSize, false, TextAlign::Center,
             Tinted(Color::White(), fade), true);
}

}  // namespace engine
