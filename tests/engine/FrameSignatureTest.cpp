/*
 * Checks that the renderer's signature, a number worked out from the scene, stays the same while
 * the screen is still and differs once something drawn changes. The fixture builds a small screen
 * in UI and world space and keeps pointers into it, and Now reads the signature at any moment. Two
 * tests walk a table of changes and rebuild the screen before each one, so that no change adds to
 * the one before. Others cover what must not count, such as names or a contained node off screen.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/device/ScreenEffects.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Screen.h"
#include "engine/scene/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

using namespace engine;

namespace {

// A small screen of each kind of thing the renderer draws: a flat box, a sprite and a label,
// one of them under a parent, on the canvas and in the world.
class FrameSignatureTest : public ::testing::Test {
protected:
    void SetUp() override {
        Node& ui = SceneManager::Get().CreateRoot("ui", Space::UI);
        Node& panel = ui.CreateChild("panel");
        panel.SetSize({400, 300});
        box = &panel.AddComponent<Image>();
        Node& labelNode = panel.CreateChild("label");
        labelNode.SetSize({300, 60});
        label = &labelNode.AddComponent<Label>();
        label->text = "画廊";
        Node& world = SceneManager::Get().CreateRoot("world");
        Node& pictureNode = world.CreateChild("picture");
        pictureNode.SetSize({2, 2});
        // The fixture shares this bitmap with the sprite, so a test can write a pixel or replace
        // the contents through the pointer while the picture goes on drawing the same object.
        bitmap = std::make_shared<Bitmap>(2, 2);
        picture = &pictureNode.AddComponent<Image>();
        picture->sprite = Sprite::Of(bitmap);
    }
    void TearDown() override { FrameLoop::Reset(); }

    // Needs no rendered frame before it: the tests change a value and read the signature straight
    // away, so it has to reflect the scene as it stands at the call.
    std::uint64_t Now() const { return target->renderer().Signature(); }

    std::unique_ptr<OffscreenTarget> target = OffscreenTarget::Create();
    Image* box = nullptr;
    Label* label = nullptr;
    Image* picture = nullptr;
    std::shared_ptr<Bitmap> bitmap;
};

TEST_F(FrameSignatureTest, AStillScreenKeepsItsSignatureFromFrameToFrame) {
    const auto before = Now();
    AdvanceFrames(3);
    EXPECT_EQ(Now(), before);
}

TEST_F(FrameSignatureTest, EveryChangeToWhatIsDrawnChangesTheSignature) {
    // The lambdas reach box, label and the rest through the fixture, so they use the pointers of
    // the latest SetUp and not those that stood when the table was built. A pointer copied into a
    // lambda here would dangle after the first rebuild.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"position",
         [&] {
             box->node().SetLocalPosition({1, 0});
         }},
        {"scale",
         [&] {
             box->node().SetLocalScale({0.5f, 0.5f});
         }},
        {"size",
         [&] {
             box->node().SetSize({401, 300});
         }},
        {"pivot",
         [&] {
             box->node().SetPivot({0, 0});
         }},
        {"hidden", [&] { label->node().SetActive(false); }},
        {"clipping", [&] { box->node().clipsChildren = true; }},
        {"colour", [&] { box->color = box->color.WithAlpha(0.5f); }},
        {"shape", [&] { box->shape = "round(24)"; }},
        {"grey", [&] { picture->grey = true; }},
        {"text", [&] { label->text = "画廊 "; }},
        {"font size", [&] { label->fontSize = 40; }},
        {"bold", [&] { label->bold = true; }},
        {"alignment", [&] { label->align = TextAlign::Left; }},
        {"a pixel", [&] { bitmap->SetPixel(0, 0, Color::White()); }},
        {"point filter", [&] { bitmap->pointFilter = true; }},
        {"another sprite", [&] { picture->sprite = Sprite::Of(std::make_shared<Bitmap>(2, 2)); }},
        {"sibling order", [&] { label->node().parent()->CreateChild("new"); }},
        {"a new node", [&] { SceneManager::Get().CreateRoot("popup", Space::UI); }},
        {"destroyed", [&] { label->node().Destroy(); }},
        {"toast", [&] { ScreenEffects::ShowToast("已保存"); }},
        {"shake",
         [&] {
             ScreenEffects::Shake(0.3f);
             ScreenEffects::Tick(0.01f);
         }},
        {"camera",
         [&] {
             Screen::SetCameraPosition({0.5f, 0});
         }},
    };
    for (const auto& [what, change] : changes) {
        // GoogleTest has already run SetUp once, so the scene is torn down first; otherwise the
        // first pass would add a second "ui" and "world" root. The target is not remade, so one
        // renderer signs all these screens.
        TearDown();
        SetUp();
        const auto before = Now();
        change();
        EXPECT_NE(Now(), before) << what;
    }
    // The camera is set by a static call and belongs to no node of the fixture, so it is put back
    // by hand. Its case is the last in the table, so no other case starts with the camera moved.
    Screen::SetCameraPosition({0, 0});
}

// A picture replaced by a new one of other pixels at the very same address must still draw.
TEST_F(FrameSignatureTest, APictureRemadeInPlaceIsANewPicture) {
    const auto before = Now();
    *bitmap = Bitmap(2, 2);
    // Assigning into *bitmap leaves the shared pointer and the address behind it unchanged, so a
    // signature resting on the address alone would miss the new picture.
    EXPECT_NE(Now(), before);
}

TEST_F(FrameSignatureTest, NamesAndTagsAreNotDrawn) {
    // The other half of the rule: values that do not reach the screen must stay out of the
    // signature, or a picture that looks the same would count as changed.
    const auto before = Now();
    box->node().SetName("renamed");
    box->node().tag = "tagged";
    label->raycastTarget = true;
    EXPECT_EQ(Now(), before);
}

TEST_F(FrameSignatureTest, TheToastFadingOutIsMovement) {
    ScreenEffects::ShowToast("已保存");
    // The ticks add up from the moment the toast appears: at 1.0 and 1.1 it is fully shown and the
    // signature holds, while 1.85 and 1.9 both lie in the fade and must differ.
    ScreenEffects::Tick(1.0f);
    const auto whole = Now();
    ScreenEffects::Tick(0.1f);
    EXPECT_EQ(Now(), whole) << "fully shown";
    ScreenEffects::Tick(0.75f);
    const auto fading = Now();
    ScreenEffects::Tick(0.05f);
    EXPECT_NE(Now(), fading);
    ScreenEffects::Reset();
}

}  // namespace

namespace {

// A contained node off screen is skipped whole when drawn, so what it holds does not count
// until it comes into view.
TEST_F(FrameSignatureTest, AContainedNodeOffScreenCountsOnceItComesIntoView) {
    Node& cell = picture->node().parent()->CreateChild("cell");
    cell.SetSize({0.2f, 0.2f});
    cell.SetLocalPosition({20, 0});
    // The square of 0.19 fits inside the cell of 0.2, so the cell really does contain what it
    // holds. A child reaching past a contained node could be on screen while its parent is not.
    cell.contained = true;
    Image& square = cell.CreateChild("square").AddComponent<Image>();
    square.node().SetSize({0.19f, 0.19f});
    const auto offScreen = Now();
    square.color = Color::Black();
    EXPECT_EQ(Now(), offScreen);
    cell.SetLocalPosition({0, 0});
    const auto inView = Now();
    EXPECT_NE(inView, offScreen);
    square.color = Color::White();
    EXPECT_NE(Now(), inView);
}

}  // namespace

namespace {

// Below a node that caches its signature nothing is walked on a still screen, yet every change
// shows: the tree's shape, a node's setters and tweens on their own, a component's values once
// their writer reports them, and from above, whatever moves the subtree on screen or clips it.
TEST_F(FrameSignatureTest, ASubtreeThatCachesItsSignatureStillShowsEveryChange) {
    // SetUp makes new nodes, and the flag is lost with the old ones, so this runs again after
    // every rebuild.
    const auto cacheBelowPanelAndWorld = [&] {
        box->node().cachesSignature = true;
        picture->node().parent()->cachesSignature = true;
    };
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"a child's position",
         [&] {
             label->node().SetLocalPosition({1, 0});
         }},
        {"a child's scale",
         [&] {
             label->node().SetLocalScale({0.5f, 0.5f});
         }},
        {"a child's size",
         [&] {
             label->node().SetSize({301, 60});
         }},
        {"a child's pivot",
         [&] {
             label->node().SetPivot({0, 0});
         }},
        {"a child hidden", [&] { label->node().SetActive(false); }},
        {"a new child", [&] { label->node().CreateChild("new"); }},
        {"a child destroyed", [&] { label->node().Destroy(); }},
        {"a picture moved in the world",
         [&] {
             picture->node().SetWorldPosition({1, 1});
         }},
        {"a fade",
         [&] {
             // The tween needs a frame to take its first step towards 0.5. No DrawnValuesChanged
             // follows, because a tween has to make its own changes known.
             Tween::Fade(*label, 0.5f, 1);
             AdvanceFrames(1);
         }},
        {"a reported text",
         [&] {
             label->text = "画廊 ";
             // The report names no node, so a writer need not know which caching ancestor holds
             // the old signature. It comes after the write, when the new value is already there to
             // be read.
             Node::DrawnValuesChanged();
         }},
        {"a reported colour",
         [&] {
             picture->color = Color::Black();
             Node::DrawnValuesChanged();
         }},
        {"the subtree moved",
         [&] {
             box->node().SetLocalPosition({5, 0});
         }},
        {"the subtree's parent scaled",
         [&] {
             box->node().parent()->SetLocalScale({2, 2});
         }},
        {"a clip from above", [&] { box->node().parent()->clipsChildren = true; }},
        {"the camera",
         [&] {
             Screen::SetCameraPosition({0.5f, 0});
         }},
    };
    for (const auto& [what, change] : changes) {
        TearDown();
        SetUp();
        cacheBelowPanelAndWorld();
        // The first reading gives the caches something to hold and the second, two frames later,
        // must match it. The change then meets caches already in use, which is where a stale value
        // would show.
        const auto before = Now();
        AdvanceFrames(2);
        ASSERT_EQ(Now(), before) << "still, before " << what;
        change();
        EXPECT_NE(Now(), before) << what;
    }
    Screen::SetCameraPosition({0, 0});
}

}  // namespace
