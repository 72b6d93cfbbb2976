#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/image/RgbImage.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/SdlHandles.h"
#include "engine/render/SurfaceFill.h"
#include "engine/render/TextureStore.h"
#include "engine/render/Utf8.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "support/ScopedDataDir.h"

using namespace engine;

namespace {

class RendererTest : public ::testing::Test {
protected:
    test::ScopedDataDir data;
    std::unique_ptr<OffscreenTarget> target = OffscreenTarget::Create();

    Image& Box(Node& parent, Vec2 at, Vec2 size, Color c, const std::string& shape = "rect") {
        Node& n = parent.CreateChild("box");
        n.SetLocalPosition(at);
        n.SetSize(size);
        auto& image = n.AddComponent<Image>();
        image.color = c;
        image.shape = shape;
        return image;
    }
    static std::array<int, 4> Bytes(Color c) {
        return {Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a)};
    }
    Color At(const Bitmap& shot, int x, int y) const { return shot.GetPixel(x, y); }
    static Label& Text(Vec2 size, float fontSize, Color c, std::string text) {
        Node& n = SceneManager::Get().CreateRoot("ui", Space::UI).CreateChild("label");
        n.SetSize(size);
        auto& label = n.AddComponent<Label>();
        label.fontSize = fontSize;
        label.color = c;
        label.text = std::move(text);
        return label;
    }
};

TEST_F(RendererTest, InterfaceDrawsOverTheWorldInLogicalPixelsFromTheBottomLeft) {
    ASSERT_TRUE(target);
    Node& ui = SceneManager::Get().CreateRoot("ui", Space::UI);
    Node& world = SceneManager::Get().CreateRoot("world", Space::World);
    Box(world, {0, 0}, {2, 2}, Color{0, 0, 1, 1});         // 200 x 200 px at the centre
    Box(ui, {-490, -910}, {100, 100}, Color{1, 0, 0, 1});  // the bottom-left 100 x 100 px
    Box(ui, {50, 0}, {100, 100}, Color{0, 1, 0, 1});       // over the right half of the world box
    target->Render();
    const Bitmap shot = target->Capture();
    EXPECT_EQ(Bytes(At(shot, 10, 10)), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(Bytes(At(shot, 460, 960)), (std::array<int, 4>{0, 0, 255, 255}));
    EXPECT_EQ(Bytes(At(shot, 620, 960)), (std::array<int, 4>{0, 255, 0, 255})) << "the canvas is drawn last";
}

TEST_F(RendererTest, SiblingOrderIsDrawOrderAndAlphaBlends) {
    Node& ui = SceneManager::Get().CreateRoot("ui", Space::UI);
    Box(ui, {0, 0}, {200, 200}, Color{1, 1, 1, 1});
    Box(ui, {0, 0}, {200, 200}, Color{0, 0, 0, 0.5f});
    target->Render();
    const Color c = At(target->Capture(), 540, 960);
    EXPECT_NEAR(c.r, 0.5f, 0.02f);
}

// Opaque pictures are copied without blending when drawn at full alpha; faded, or with
// clear pixels of their own, they still blend over what lies beneath.
TEST_F(RendererTest, PicturesCoverWhenOpaqueAndBlendWhenFadedOrClear) {
    Node& ui = SceneManager::Get().CreateRoot("ui", Space::UI);
    Box(ui, {0, 0}, {1080, 1920}, Color{0, 0, 1, 1});
    auto opaque = std::make_shared<Bitmap>(2, 1);
    opaque->SetPixels({{1, 0, 0, 1}, {0, 1, 0, 1}});
    opaque->pointFilter = true;
    auto holed = std::make_shared<Bitmap>(2, 1);
    holed->SetPixels({{1, 0, 0, 1}, Color::Clear()});
    holed->pointFilter = true;
    Box(ui, {0, 400}, {400, 200}, Color::White()).SetSprite(Sprite::Of(opaque));
    Box(ui, {0, 0}, {400, 200}, Color::White().WithAlpha(0.5f)).SetSprite(Sprite::Of(opaque));
    Box(ui, {0, -400}, {400, 200}, Color::White()).SetSprite(Sprite::Of(holed));
    target->Render();
    const Bitmap shot = target->Capture();
    EXPECT_EQ(Bytes(At(shot, 440, 1360)), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(Bytes(At(shot, 640, 1360)), (std::array<int, 4>{0, 255, 0, 255}));
    const Color faded = At(shot, 440, 960);
    EXPECT_NEAR(faded.r, 0.5f, 0.02f);
    EXPECT_NEAR(faded.b, 0.5f, 0.02f);
    EXPECT_EQ(Bytes(At(shot, 640, 560)), (std::array<int, 4>{0, 0, 255, 255})) << "the clear pixel shows the blue";
}

TEST_F(RendererTest, RoundedCornersAndCirclesLeaveTheCornersClear) {
    Node& ui = SceneManager::Get().CreateRoot("ui", Space::UI);
    Box(ui, {-200, 0}, {200, 200}, Color{1, 0, 0, 1}, "round(50)");
    Box(ui, {200, 0}, {200, 200}, Color{1, 0, 0, 1}, "circle");
    target->Render();
    const Bitmap shot = target->Capture();
    const int bg = Color::ToByte(target->renderer().background.g);
    EXPECT_EQ(Color::ToByte(At(shot, 242, 862).g), bg) << "outside the rounded corner";
    EXPECT_EQ(Bytes(At(shot, 340, 960)), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(Color::ToByte(At(shot, 642, 862).g), bg) << "outside the circle";
    EXPECT_EQ(Bytes(At(shot, 740, 960)), (std::array<int, 4>{255, 0, 0, 255}));
}

TEST_F(RendererTest, TranslucentRoundedShapesHaveNoSeams) {
    Node& ui = SceneManager::Get().CreateRoot("ui", Space::UI);
    Box(ui, {0.3f, 0.6f}, {301.5f, 201.25f}, Color{0, 0, 0, 0.5f}, "round(40)");
    target->Render();
    const Bitmap shot = target->Capture();
    // A row and a column through the middle cross every piece boundary of the shape.
    const Color inside = At(shot, 540, 960);
    for (int x = 420; x <= 660; ++x) EXPECT_EQ(At(shot, x, 960), inside) << "x " << x;
    for (int y = 890; y <= 1030; ++y) EXPECT_EQ(At(shot, 540, y), inside) << "y " << y;
    for (int x = 400; x <= 680; ++x) EXPECT_EQ(At(shot, x, 1000), inside) << "x " << x << " beside the corners";
}

// In memory, images are drawn from copies made at their drawn size and opaque ones are
// copied without blending: what shows must not change for it.
TEST_F(RendererTest, ScaledAndOpaqueImagesLookTheSameFromTheirCopies) {
    Node& ui = SceneManager::Get().CreateRoot("ui", Space::UI);
    Box(ui, {0, 0}, {400, 400}, Color{1, 0, 0, 1});
    auto bitmap = std::make_shared<Bitmap>(2, 2);
    bitmap->SetPixels(std::vector(4, Color{0, 0, 1, 1}));
    bitmap->pointFilter = true;
    Image& image = Box(ui, {0, 0}, {300, 300}, Color::White());
    image.SetSprite(Sprite::Of(bitmap));
    const struct {
        Color tint;
        std::array<int, 4> centre;
    } cases[] = {
        {Color::White(), {0, 0, 255, 255}},          // opaque: a plain copy
        {Color{1, 1, 1, 0.5f}, {128, 0, 127, 255}},  // faded: still blends with the red below
        {Color{0, 1, 0, 1}, {0, 0, 0, 255}},         // tinted: blue times green
    };
    for (const auto& c : cases) {
        image.color = c.tint;
        target->Render();
        const auto got = Bytes(At(target->Capture(), 540, 960));
        for (size_t k = 0; k < 4; ++k) EXPECT_NEAR(got[k], c.centre[k], 2) << k;
    }
    image.color = Color::White();
    bitmap->SetPixels(std::vector(4, Color{0, 1, 0, 1}));
    target->Render();
    EXPECT_EQ(Bytes(At(target->Capture(), 540, 960)), (std::array<int, 4>{0, 255, 0, 255})) << "a changed bitmap shows";
    image.node().SetSize({10, 10});
    target->Render();
    EXPECT_EQ(Bytes(At(target->Capture(), 540, 960)), (std::array<int, 4>{0, 255, 0, 255})) << "at any size";
    EXPECT_EQ(Bytes(At(target->Capture(), 540 + 20, 960)), (std::array<int, 4>{255, 0, 0, 255}));
}

// Resized copies are kept within their budget, however many sizes are drawn at once: the
// least recently drawn go first, and a copy dropped is made again when next drawn.
TEST(TextureStoreTest, ResizedCopiesStayWithinTheirBudgetDroppingTheLeastRecentlyDrawn) {
    const SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
    const RendererPtr sdl(SDL_CreateSoftwareRenderer(surface.get()));
    ASSERT_TRUE(sdl);
    constexpr size_t kCopy = 4 * 100 * 100;
    TextureStore store(sdl.get(), 3 * kCopy);
    auto picture = std::make_shared<Bitmap>(10, 10);
    picture->pointFilter = true;
    for (int side : {100, 100, 100}) ASSERT_TRUE(store.ForBitmapAt(picture, false, side, side).texture);
    EXPECT_EQ(store.resizedCount(), 1u) << "one size is one copy";
    auto grey = [&](int side) { return store.ForBitmapAt(picture, true, side, side); };
    grey(110);
    store.DropUnused();  // the next frame
    store.ForBitmapAt(picture, false, 100, 100);
    grey(80);
    EXPECT_EQ(store.resizedCount(), 3u);
    grey(90);  // over the budget: the grey 110 x 110, drawn a frame before the rest, goes
    EXPECT_EQ(store.resizedCount(), 3u);
    EXPECT_EQ(store.resizedBytes(), 4u * (100 * 100 + 80 * 80 + 90 * 90));
    for (int side = 20; side <= 100; side += 10) EXPECT_TRUE(grey(side).texture) << side;
    EXPECT_LE(store.resizedBytes(), 3 * kCopy);
    EXPECT_TRUE(grey(200).texture) << "a copy larger than the whole budget is still made";
    EXPECT_EQ(store.resizedCount(), 1u) << "and only it stays";
    EXPECT_TRUE(store.ForBitmapAt(picture, false, 100, 100).texture) << "a dropped copy is made again";
    EXPECT_EQ(store.resizedCount(), 1u);

    picture.reset();
    store.DropUnused();
    EXPECT_EQ(store.resizedCount(), 0u) << "the copies of a picture nobody holds go";
    EXPECT_EQ(store.resizedBytes(), 0u);
}

// A picture first drawn smooth and then marked sharp (another screen showing the same cached
// pixel picture enlarged) is drawn sharp from then on, not with the texture made before.
TEST(TextureStoreTest, ABitmapMarkedSharpAfterItWasDrawnIsDrawnSharp) {
    const SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
    const RendererPtr sdl(SDL_CreateSoftwareRenderer(surface.get()));
    ASSERT_TRUE(sdl);
    TextureStore store(sdl.get());
    auto picture = std::make_shared<Bitmap>(4, 4);
    SDL_ScaleMode mode = SDL_ScaleModeBest;
    ASSERT_EQ(SDL_GetTextureScaleMode(store.ForBitmap(picture, false).texture, &mode), 0);
    EXPECT_EQ(mode, SDL_ScaleModeLinear);
    picture->pointFilter = true;
    ASSERT_EQ(SDL_GetTextureScaleMode(store.ForBitmap(picture, false).texture, &mode), 0);
    EXPECT_EQ(mode, SDL_ScaleModeNearest);
}

TEST_F(RendererTest, AClipInsideAClipShowsOnlyWhatBothLetThrough) {
    Node& ui = SceneManager::Get().CreateRoot("ui", Space::UI);
    Node& outer = ui.CreateChild("outer");  // screen x 340..740, y 760..1160
    outer.SetSize({400, 400});
    outer.clipsChildren = true;
    Node& inner = outer.CreateChild("inner");  // x 140..940, y 860..1060
    inner.SetSize({800, 200});
    inner.clipsChildren = true;
    Box(inner, {0, 0}, {1000, 1000}, Color{1, 0, 0, 1});
    Box(outer, {0, 0}, {1000, 1000}, Color{0, 0, 1, 0.5f});  // after the inner clip: still clipped
    target->Render();
    const Bitmap shot = target->Capture();
    const int bg = Color::ToByte(target->renderer().background.g);
    const Color both = At(shot, 540, 960);
    EXPECT_NEAR(both.r, 0.5f, 0.01f) << "red under half blue, inside both";
    EXPECT_EQ(Color::ToByte(both.g), 0);
    EXPECT_EQ(Color::ToByte(At(shot, 200, 960).g), bg) << "inside the inner clip only";
    EXPECT_EQ(Color::ToByte(At(shot, 540, 1100).g), bg / 2) << "inside the outer clip only: half blue, no red";
    EXPECT_EQ(Color::ToByte(At(shot, 540, 1300).g), bg) << "outside both";
}

TEST_F(RendererTest, PicturesDrawOpaqueSmoothlyShrunkAndFadedAsTheyAre) {
    Node& ui = SceneManager::Get().CreateRoot("ui", Space::UI);
    // Left: a sharp picture of red and blue columns shown 10 times its size. Middle: a smooth
    // 4 x 4 picture of alternating black and white shown at 2 x 2 pixels. Right: an opaque
    // picture faded to half.
    auto columns = std::make_shared<Bitmap>(2, 1);
    columns->SetPixels({Color{1, 0, 0, 1}, Color{0, 0, 1, 1}});
    columns->pointFilter = true;
    auto checks = std::make_shared<Bitmap>(4, 4);
    std::vector<Color> pixels;
    for (int i = 0; i < 16; ++i) pixels.push_back((i + i / 4) % 2 ? Color::White() : Color::Black());
    checks->SetPixels(pixels);
    auto green = std::make_shared<Bitmap>(1, 1);
    green->SetPixels({Color{0, 1, 0, 1}});
    Box(ui, {-300, 0}, {20, 10}, Color::White()).sprite = Sprite::Of(columns);
    Box(ui, {0, 0}, {2, 2}, Color::White()).sprite = Sprite::Of(checks);
    Box(ui, {300, 0}, {10, 10}, Color::White().WithAlpha(0.5f)).sprite = Sprite::Of(green);
    target->Render();
    const Bitmap shot = target->Capture();
    EXPECT_EQ(Bytes(At(shot, 235, 960)), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(Bytes(At(shot, 245, 960)), (std::array<int, 4>{0, 0, 255, 255}));
    const Color grey = At(shot, 540, 960);
    EXPECT_NEAR(grey.r, 0.5f, 0.02f) << "each pixel the average of what it covers";
    const Color faded = At(shot, 840, 960);
    EXPECT_NEAR(faded.g, (1 + target->renderer().background.g) / 2, 0.02f) << "an opaque picture still fades";
    EXPECT_NEAR(faded.r, target->renderer().background.r / 2, 0.02f);
}

// A scene's first frame makes its textures and glyphs side by side before drawing; a frame
// that finds them to make as it draws (a picture shown later) must look exactly the same.
TEST_F(RendererTest, AScenesPreparedFirstFrameLooksAsOneDrawnPictureByPicture) {
    auto drawnAsItComes = OffscreenTarget::Create();
    drawnAsItComes->Render();  // its first frame, prepared, has nothing to draw
    Node& ui = SceneManager::Get().CreateRoot("ui", Space::UI);
    auto picture = [](int w, int h, bool sharp) {
        auto b = std::make_shared<Bitmap>(w, h);
        std::vector<Color> pixels;
        for (int i = 0; i < w * h; ++i)
            pixels.push_back(Color{(i % 7) / 6.f, (i % 13) / 12.f, (i % 29) / 28.f, i % 5 ? 1.f : (i % 3) / 2.f});
        b->SetPixels(pixels);
        b->pointFilter = sharp;
        return b;
    };
    const struct {
        std::shared_ptr<Bitmap> bitmap;
        Vec2 at, size;
        bool grey, keepAspect;
    } shown[] = {
        {picture(300, 280, false), {-300, 500}, {211, 197}, false, false},  // large: its own rows shared out
        {picture(128, 128, false), {200, 500}, {81, 81}, true, false},      // shrunk, grey
        {picture(24, 24, true), {-300, 0}, {210, 210}, true, false},        // enlarged, grey
        {picture(24, 20, true), {100, 0}, {210, 210}, false, true},         // enlarged, its own proportions
        {picture(40, 40, false), {300, -400}, {40, 40}, false, false},      // as it is
    };
    for (const auto& s : shown) {
        Image& image = Box(ui, s.at, s.size, Color::White());
        image.SetSprite(Sprite::Of(s.bitmap));
        image.grey = s.grey;
        image.preserveAspect = s.keepAspect;
    }
    // Shapes: a circle, one corner in two colours, another corner half faded.
    const struct {
        const char* shape;
        Vec2 at, size;
        Color colour;
    } shapes[] = {
        {"circle", {-400, -700}, {120, 120}, Color{0.9f, 0.3f, 0.1f, 1}},
        {"round(30)", {-100, -700}, {200, 120}, Color{0.1f, 0.7f, 0.6f, 1}},
        {"round(30)", {200, -700}, {200, 120}, Color{0.3f, 0.3f, 0.8f, 1}},
        {"round(56)", {0, -900}, {600, 150}, Color{1, 1, 1, 0.5f}},
    };
    for (const auto& s : shapes) Box(ui, s.at, s.size, s.colour, s.shape);
    // Texts in two fonts, the glyphs of one rendered on another thread than the other's.
    Text({900, 120}, 60, Color::Black(), "欢迎来到像素涂色！").bold = true;
    Text({900, 400}, 36, Color{0.2f, 0.3f, 0.9f, 1}, "跟着小教程涂一幅画，一分钟就能学会。");
    auto prepared = OffscreenTarget::Create();
    prepared->Render();
    drawnAsItComes->Render();
    EXPECT_EQ(prepared->Capture().Pixels(), drawnAsItComes->Capture().Pixels());
}

TEST_F(RendererTest, TheBackgroundShowsWhereNothingCoversTheScreen) {
    Node& ui = SceneManager::Get().CreateRoot("ui", Space::UI);
    target->Render();
    EXPECT_EQ(At(target->Capture(), 10, 10).g, target->renderer().background.g) << "nothing drawn";
    Box(ui, {0, 0}, {1080, 1920}, Color{0, 0, 1, 1});
    target->Render();
    EXPECT_EQ(Bytes(At(target->Capture(), 10, 10)), (std::array<int, 4>{0, 0, 255, 255})) << "covered";
    ui.child(0)->SetLocalPosition({540, 0});  // half off the screen
    target->Render();
    const Bitmap shot = target->Capture();
    EXPECT_EQ(At(shot, 10, 10).g, target->renderer().background.g);
    EXPECT_EQ(Bytes(At(shot, 1000, 10)), (std::array<int, 4>{0, 0, 255, 255}));
}

TEST_F(RendererTest, LabelsDrawChineseTextWithoutNewTexturesPerChange) {
    auto& label = Text({800, 120}, 80, Color::Black(), "涂色");
    target->Render();
    int dark = 0;
    const Bitmap shot = target->Capture();
    for (int y = 900; y < 1020; ++y)
        for (int x = 440; x < 640; ++x)
            if (shot.GetPixel(x, y).r < 0.3f) ++dark;
    EXPECT_GT(dark, 300) << "the glyphs are drawn";
    for (int i = 0; i < 200; ++i) {
        label.text = std::to_string(i);
        target->Render();
    }
    EXPECT_EQ(target->renderer().cachedGlyphs(), 12u)
        << "two characters and ten digits, however often the text changes";
}

// Glyphs added to a page after it was first drawn show as they would have from the start.
TEST_F(RendererTest, GlyphsAddedInLaterFramesLookLikeThoseOfAFreshStart) {
    auto& label = Text({1000, 300}, 60, Color{0.2f, 0.4f, 0.6f, 1}, "涂");
    target->Render();
    label.text = "涂色游戏，像素画";
    target->Render();
    const Bitmap later = target->Capture();
    const auto fresh = OffscreenTarget::Create();
    ASSERT_TRUE(fresh);
    fresh->Render();
    const Bitmap first = fresh->Capture();
    int differing = 0;
    for (int y = 800; y < 1120; ++y)
        for (int x = 0; x < 1080; ++x) differing += !(later.GetPixel(x, y) == first.GetPixel(x, y));
    EXPECT_EQ(differing, 0);
}

TEST_F(RendererTest, ToastsShowForAboutTwoSeconds) {
    Device::Toast("已保存");
    target->Render();
    const Color during = At(target->Capture(), 540, 310);
    EXPECT_LT(during.r, 0.3f) << "the dark toast panel";
    AdvanceSeconds(2.1);
    target->Render();
    EXPECT_GT(At(target->Capture(), 540, 310).r, 0.9f);
}

TEST_F(RendererTest, Utf8DecodesChineseAndSurvivesBrokenBytes) {
    EXPECT_EQ(Utf8::Decode("a涂"), (std::vector<char32_t>{U'a', U'涂'}));
    EXPECT_EQ(Utf8::Decode("\xE6\xB6"), (std::vector<char32_t>{U'\uFFFD', U'\uFFFD'}));
    EXPECT_EQ(Utf8::Decode("\xFF"
                           "b"),
              (std::vector<char32_t>{U'\uFFFD', U'b'}));
}

}  // namespace

namespace {

// What a translucent colour makes of a pixel (ARGB): each channel on its own, rounded to the
// nearest byte.
std::uint32_t Blended(std::uint32_t under, SDL_Color colour) {
    const std::uint32_t a = colour.a, keep = 255 - a;
    const auto blend = [&](int shift, std::uint32_t over) {
        const std::uint32_t sum = (under >> shift & 0xFF) * keep + over * a;
        return (sum + 127) / 255 << shift;  // 255 is odd: a sum never lies half way
    };
    return blend(24, 255) | blend(16, colour.r) | blend(8, colour.g) | blend(0, colour.b);
}

// A translucent fill blends each channel of what lies beneath on its own, rounded to the
// nearest byte, whatever the other channels hold (extremes next to each other included).
TEST(SurfaceFillTest, TranslucentFillsBlendEachChannelRoundedToTheNearestByte) {
    struct Case {
        std::uint32_t under;  // ARGB
        SDL_Color colour;
    };
    const Case cases[] = {
        {0xFFFFFFFFu, {255, 255, 255, 254}}, {0xFF000000u, {255, 255, 255, 1}},   {0x00FFFFFFu, {0, 0, 0, 153}},
        {0xFF00FF00u, {255, 0, 255, 128}},   {0x80402010u, {10, 200, 90, 77}},    {0x00000000u, {255, 255, 255, 255}},
        {0xFFFF00FFu, {0, 255, 0, 2}},       {0x7F7F7F7Fu, {128, 128, 128, 127}},
    };
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_TRUE(surface);
    const auto pixel = [&](int x, int y) -> std::uint32_t& {
        return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch)[x];
    };
    for (const Case& c : cases) {
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) pixel(x, y) = c.under;
        SurfaceFill::Fill(surface.get(), {1, 0, 2, 2}, c.colour);
        const std::uint32_t expected = Blended(c.under, c.colour);
        for (int y = 0; y < 2; ++y) {
            EXPECT_EQ(pixel(0, y), c.under) << "outside the rectangle";
            EXPECT_EQ(pixel(1, y), expected) << std::hex << c.under << " under alpha " << std::dec << int{c.colour.a};
            EXPECT_EQ(pixel(2, y), expected);
        }
    }
}

// Pixels beneath that change from one to the next, or come back, or start the next row as the
// last one ended, each get their own blend, in a row of the vector blocks and in short rows;
// a fill reaching past the surface's edges blends what lies inside them.
TEST(SurfaceFillTest, EveryPixelBeneathATranslucentFillGetsItsOwnBlend) {
    constexpr int kWidth = 11, kHeight = 3;
    const std::uint32_t pattern[] = {0xFF102030u, 0xFF102030u, 0xFFFFFFFFu, 0xFF102030u, 0x00000000u, 0xFF000000u};
    const SDL_Color colour{200, 40, 90, 153};
    for (const SDL_Rect area : {SDL_Rect{0, 0, kWidth, kHeight}, SDL_Rect{2, 1, 3, 2}, SDL_Rect{-4, -1, 7, 9}}) {
        SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888));
        ASSERT_TRUE(surface);
        auto* pixels = static_cast<std::uint32_t*>(surface->pixels);
        const int stride = surface->pitch / 4;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) pixels[y * stride + x] = pattern[(x + y) % std::size(pattern)];
        SurfaceFill::Fill(surface.get(), area, colour);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const std::uint32_t under = pattern[(x + y) % std::size(pattern)];
                const bool inside = x >= area.x && x < area.x + area.w && y >= area.y && y < area.y + area.h;
                EXPECT_EQ(pixels[y * stride + x], inside ? Blended(under, colour) : under)
                    << "pixel " << x << "," << y << " of a fill at " << area.x << "," << area.y;
            }
    }
}

}  // namespace

namespace {

// A large picture of a file (a gallery wall) is held once: its bytes go when its texture is
// made, its texture when a frame does not draw it, and it comes back from the file looking
// the same. Any other picture keeps what it holds.
TEST_F(RendererTest, ALargePictureOfAFileIsHeldOnceAndComesBackFromItsFile) {
    RgbImage wall(700, 300);
    for (size_t i = 0; i < wall.bytes().size(); ++i) wall.bytes()[i] = static_cast<std::uint8_t>(i * 7 % 251);
    const auto file = data.path() / "wall.png";
    ASSERT_TRUE(wall.SavePng(file));
    const auto picture = Bitmap::LoadFile(file);
    ASSERT_TRUE(picture);
    Node& ui = SceneManager::Get().CreateRoot("ui", Space::UI);
    Image& shown = Box(ui, {0, 0}, {700, 300}, Color::White());
    shown.SetSprite(Sprite::Of(picture));
    target->Render();
    const Bitmap first = target->Capture();
    shown.node().SetActive(false);
    target->Render();
    shown.node().SetActive(true);
    target->Render();
    EXPECT_EQ(target->Capture().Pixels(), first.Pixels());
    EXPECT_EQ(RgbImage::FromBitmap(*picture).bytes(), RgbImage::FromBitmap(*Bitmap::LoadFile(file)).bytes());

    Bitmap written = *picture;
    written.SetPixel(0, 0, Color::Black());
    EXPECT_TRUE(written.ReleaseBytes().empty()) << "a changed picture is no longer its file's";
    auto made = Bitmap(600, 600);
    EXPECT_TRUE(made.ReleaseBytes().empty()) << "a picture of no file";
    const auto gone = Bitmap::LoadFile(file);
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->ReleaseBytes().size(), 4u * 700 * 300);
    std::filesystem::remove(file);
    LogCapture log;
    EXPECT_EQ(gone->GetPixel(3, 3), Color::Clear()) << "its file went: it shows nothing";
    EXPECT_TRUE(log.Contains("cannot be read again"));
}

}  // namespace
