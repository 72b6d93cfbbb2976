/*
 * Checks a slider, a recycling list, a scroll area and a frame animation by feeding them touches,
 * offsets or time, letting frames run, and reading the state that results. Nodes sit at the middle
 * of the canvas, so sizes translate to screen positions around (540, 960). The tests create child
 * nodes such as Handle and Content before they add the component that works with them.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/input/Input.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LoopAnimation.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/Slider.h"
#include "support/ScopedDataDir.h"

using namespace engine;

namespace {

class UiElementTest : public ::testing::Test {
protected:
    test::ScopedDataDir data;
    Node& canvas = SceneManager::Get().CreateRoot("canvas", Space::UI);
};

TEST_F(UiElementTest, SliderStepsInWholeNumbers) {
    Node& n = canvas.CreateChild("slider");
    n.SetSize({400, 40});  // screen x 340..740
    n.CreateChild("Handle");
    auto& slider = n.AddComponent<Slider>();
    slider.minValue = 1;
    slider.maxValue = 5;
    slider.wholeNumbers = true;
    std::vector<float> seen;
    slider.onValueChanged = [&](float v) { seen.push_back(v); };
    struct Case {
        float x;
        float value;
    };
    // The track starts at x 340 and is 400 wide over a range of 4, so x 445 gives 1 + 105 / 400 *
    // 4 = 2.05, rounded to 2, and 739 gives 4.99, rounded to 5.
    for (const Case& c : {Case{340, 1}, Case{445, 2}, Case{560, 3}, Case{739, 5}}) {
        Input::SetFinger(0, true, {c.x, 960});
        AdvanceFrames(1);
        Input::SetFinger(0, false, {c.x, 960});
        AdvanceFrames(1);
        EXPECT_EQ(slider.value(), c.value) << "at x " << c.x;
    }
    // Press and release at one spot give one entry, not two. The leading 1 means the value before
    // the first press was not yet 1, although minValue is.
    EXPECT_EQ(seen, (std::vector<float>{1, 2, 3, 5})) << "no notification without a change";
    // The handle sits at the rounded value 5, the right end at half of 400, not at 199 where the
    // finger was.
    EXPECT_FLOAT_EQ(n.Find("Handle")->localPosition().x, 200);
}

// Supplies 100 rows of 100 pixels and counts the cells it makes against the different cells it
// hands out.
class NumberList : public ListDelegate {
public:
    int created = 0;
    std::set<Node*> distinct;
    int GetNumberOfCells(RecyclingListView&) override { return 100; }
    float GetCellSize(RecyclingListView&, int) override { return 100; }
    Node& GetCellView(RecyclingListView& list, int index) override {
        Node* cell = list.DequeueCell();
        if (!cell) {
            cell = &list.contentNode().CreateChild("cell");
            cell->SetSize({400, 100});
            cell->AddComponent<Label>();
            ++created;
        }
        distinct.insert(cell);
        // Written on every call, because a reused cell still carries the number of its former row.
        cell->GetComponent<Label>()->text = std::to_string(index);
        return *cell;
    }
};

TEST_F(UiElementTest, RecyclingListKeepsOnlyVisibleCellsAndReusesThem) {
    Node& n = canvas.CreateChild("list");
    n.SetSize({400, 500});
    n.CreateChild("Content");
    auto& scroll = n.AddComponent<ScrollArea>();
    auto& list = n.AddComponent<RecyclingListView>();
    NumberList cells;
    list.delegate = &cells;
    AdvanceFrames(1);
    EXPECT_EQ(list.visibleCount(), 5);
    ASSERT_NE(list.CellAt(0), nullptr);
    EXPECT_EQ(list.CellAt(0)->GetComponent<Label>()->text, "0");
    // The last steps ask for up to 10000, past the limit of 100 * 100 - 500 = 9500.
    for (int step = 1; step <= 50; ++step) {
        scroll.SetOffset({0, step * 200.f});
        AdvanceFrames(1);
    }
    EXPECT_EQ(scroll.offset().y, 9500) << "clamped to the content's end";
    ASSERT_NE(list.CellAt(99), nullptr);
    EXPECT_EQ(list.CellAt(99)->GetComponent<Label>()->text, "99");
    // Five rows are visible and a step brings in two, so seven cells are enough even if new rows
    // are asked for before old ones are given back.
    EXPECT_LE(cells.created, 7) << "cells are reused, not made per row";
    EXPECT_EQ(static_cast<int>(cells.distinct.size()), cells.created);
}

TEST_F(UiElementTest, ScrollAreaDragMovesContentWithinLimits) {
    Node& n = canvas.CreateChild("scroll");
    n.SetSize({1080, 400});
    Node& content = n.CreateChild("Content");
    content.SetSize({3000, 400});
    auto& scroll = n.AddComponent<ScrollArea>();
    scroll.horizontal = true;
    scroll.vertical = false;
    scroll.SetOffset({0, 0});
    Input::SetFinger(0, true, {800, 960});
    AdvanceFrames(1);
    // Fifteen moves of 20 pixels to the left make 300, well inside the limit of 3000 - 1080 =
    // 1920.
    for (float x = 780; x >= 500; x -= 20) {
        Input::SetFinger(0, true, {x, 960});
        AdvanceFrames(1);
    }
    EXPECT_NEAR(scroll.offset().x, 300, 1);
    Input::SetFinger(0, false, {500, 960});
    AdvanceSeconds(2);
    EXPECT_GT(scroll.offset().x, 301) << "a released drag glides on";
    scroll.SetOffset({-50, 0});
    EXPECT_EQ(scroll.offset().x, 0);
}

TEST_F(UiElementTest, LoopAnimationCyclesFramesUntilStopped) {
    Node& n = canvas.CreateChild("anim");
    auto& image = n.AddComponent<Image>();
    auto& anim = n.AddComponent<LoopAnimation>();
    auto a = Sprite::Of(std::make_shared<Bitmap>(1, 1));
    auto b = Sprite::Of(std::make_shared<Bitmap>(1, 1));
    anim.frames = {a, b};
    anim.framesPerSecond = 2;
    AdvanceSeconds(0.25);
    EXPECT_EQ(image.sprite, a);
    AdvanceSeconds(0.5);
    EXPECT_EQ(image.sprite, b);
    anim.Stop();
    AdvanceSeconds(0.5);
    // Without Stop the clock would stand at 1.25 seconds, where the loop shows a again.
    EXPECT_EQ(image.sprite, b);
    EXPECT_FALSE(anim.playing());
}

}  // namespace
