#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollArea.h"
#include "support/ScopedDataDir.h"

using namespace engine;

namespace {

// A vertical list over the whole screen holding one sideways row of 1080 x 400 at the top.
class ScrollAreaTest : public ::testing::Test {
protected:
    test::ScopedDataDir data;
    Node& canvas = SceneManager::Get().CreateRoot("canvas", Space::UI);
    ScrollArea& list = Area(canvas, "list", {1080, 1920}, {1080, 6000}, false);
    ScrollArea& row = Area(*list.content(), "row", {1080, 400}, {4000, 400}, true);

    static ScrollArea& Area(Node& parent, const std::string& name, Vec2 size, Vec2 extent, bool sideways) {
        Node& n = parent.CreateChild(name);
        n.SetSize(size);
        n.CreateChild("Content").SetSize(extent);
        auto& scroll = n.AddComponent<ScrollArea>();
        scroll.horizontal = sideways;
        scroll.vertical = !sideways;
        scroll.SetOffset({});
        return scroll;
    }

    void SetUp() override {
        row.node().SetLocalPosition({540, -200});  // the list's top 400 pixels, screen y 1520..1920
        list.SetOffset({});
    }

    // Presses at `from` and moves by `step` each frame for `frames` frames, without releasing.
    void Drag(Vec2 from, Vec2 step, int frames) {
        Input::SetFinger(0, true, from);
        AdvanceFrames(1);
        for (int i = 1; i <= frames; ++i) {
            Input::SetFinger(0, true, from + step * static_cast<float>(i));
            AdvanceFrames(1);
        }
    }
    void Release() {
        Input::SetFinger(0, false, Input::mousePosition());
        AdvanceFrames(1);
    }
};

TEST_F(ScrollAreaTest, AFlingGlidesOnSlowingDownAndStopsAtTheEnd) {
    Drag({540, 200}, {0, 30}, 12);  // 1800 pixels a second upwards
    const float released = list.offset().y;
    Release();
    AdvanceFrames(10);
    const float early = list.offset().y - released;
    const Vec2 speed = list.velocity();
    AdvanceFrames(10);
    const float later = list.offset().y - released - early;
    EXPECT_GT(early, 150) << "the fling keeps the finger's speed";
    EXPECT_LT(later, early) << "and slows down";
    EXPECT_LT(list.velocity().y, speed.y);
    AdvanceSeconds(5);
    EXPECT_FALSE(list.gliding());
    const float rest = list.offset().y;
    AdvanceSeconds(1);
    EXPECT_EQ(list.offset().y, rest) << "it comes to rest";

    // A fling towards the end stops there, with nothing left to carry it back or on.
    list.SetOffset({0, 3900});
    Drag({540, 200}, {0, 60}, 10);
    Release();
    AdvanceSeconds(3);
    EXPECT_EQ(list.offset().y, list.maxOffset().y);
    EXPECT_FALSE(list.gliding());
    EXPECT_EQ(list.velocity(), Vec2{});
}

TEST_F(ScrollAreaTest, AFingerThatStopsBeforeLettingGoDoesNotFling) {
    Drag({540, 200}, {0, 30}, 12);
    AdvanceSeconds(0.5);  // held still
    const float held = list.offset().y;
    Release();
    AdvanceSeconds(1);
    EXPECT_NEAR(list.offset().y, held, 2);
}

TEST_F(ScrollAreaTest, APressOnAMovingListStopsIt) {
    Drag({540, 200}, {0, 40}, 12);
    Release();
    AdvanceFrames(5);
    ASSERT_TRUE(list.gliding());
    // Pressed on something tappable inside the list: the list still stops under the finger.
    Node& card = list.content()->CreateChild("card");
    card.SetSize({1080, 6000});
    card.SetLocalPosition({540, -3000});
    card.AddComponent<Image>();
    card.AddComponent<Button>();
    Input::SetFinger(0, true, {540, 900});
    AdvanceFrames(1);
    const float pressed = list.offset().y;
    AdvanceFrames(10);
    EXPECT_EQ(list.offset().y, pressed);
    EXPECT_FALSE(list.gliding());
}

TEST_F(ScrollAreaTest, TheWheelMovesTheListUnderThePointerAlongItsAxis) {
    struct Case {
        Vec2 pointer;
        float down, right;  // notches towards the user, and to the right
        Vec2 list, row;     // offsets after
    };
    for (const Case& c : {Case{{540, 1700}, 2, 0, {0, 320}, {0, 0}},  // over the row: the row cannot, the list does
                          Case{{540, 1700}, 0, 1, {0, 0}, {160, 0}},  // sideways: the row
                          Case{{540, 600}, 1, 0, {0, 160}, {0, 0}},   // beside the row: the list
                          Case{{540, 600}, 0, 1, {0, 0}, {0, 0}}}) {  // sideways beside it: nothing scrolls so
        list.SetOffset({});
        row.SetOffset({});
        Input::SetFinger(0, false, c.pointer);
        Input::AddWheel(-c.down);
        Input::AddHorizontalWheel(c.right);
        AdvanceFrames(1);
        EXPECT_EQ(list.offset(), c.list) << c.pointer.y << " " << c.down << " " << c.right;
        EXPECT_EQ(row.offset(), c.row) << c.pointer.y << " " << c.down << " " << c.right;
    }
    // A notch away from the user goes back, never past the start.
    list.SetOffset({0, 200});
    Input::AddWheel(3);
    AdvanceFrames(1);
    EXPECT_EQ(list.offset().y, 0);
}

TEST_F(ScrollAreaTest, EnclosingFindsTheListAroundARow) {
    EXPECT_EQ(ScrollArea::Enclosing(row.node()), &list);
    EXPECT_EQ(ScrollArea::Enclosing(list.node()), nullptr);
}

}  // namespace
