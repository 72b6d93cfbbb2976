/*
 * Drives the input and event system with simulated fingers, frame by frame, and checks who hears
 * of what. Input::SetFinger and the key calls only record a change; AdvanceFrames makes it visible
 * to Input, to the event system and through it to the handlers. Probe components write the events
 * they get into one shared log, so a test can compare both the events and their order. Later tests
 * replace the probe with a real Button and count its listeners' calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "support/ScopedDataDir.h"

using namespace engine;

namespace {

// Writes each event it hears as "id:event". The log pointer starts null and is used unchecked, so
// it must be set before the first frame that can deliver an event.
class Probe : public PointerHandler {
public:
    std::vector<std::string>* log = nullptr;
    std::string id;
    bool drags = false;
    // Lets a test choose whether this probe counts as a drag handler; one that leaves it false is
    // passed over in favour of an ancestor that drags.
    bool HandlesDrag() const override { return drags; }
    void OnPointerDown(const PointerEvent&) override { log->push_back(id + ":down"); }
    void OnPointerClick(const PointerEvent&) override { log->push_back(id + ":click"); }
    void OnPointerEnter(const PointerEvent&) override { log->push_back(id + ":enter"); }
    void OnBeginDrag(const PointerEvent&) override { log->push_back(id + ":begin-drag"); }
    void OnEndDrag(const PointerEvent&) override { log->push_back(id + ":end-drag"); }
};

class PointerEventTest : public ::testing::Test {
protected:
    std::vector<std::string> log;
    test::ScopedDataDir data;
    SceneManager& scenes = SceneManager::Get();

    // A world cell of 1 x 1 units: 100 x 100 pixels around its centre on screen.
    Probe& WorldCell(const std::string& id, Vec2 at) {
        // The world root is reused only when it is the first root. A test that also needs a canvas
        // therefore makes its cells first; otherwise each cell would get a world root of its own.
        Node& n = scenes.roots().empty() || scenes.roots()[0]->space != Space::World ? scenes.CreateRoot("world")
                                                                                     : *scenes.roots()[0];
        Node& cell = n.CreateChild(id);
        cell.SetLocalPosition(at);
        cell.SetSize({1, 1});
        auto& p = cell.AddComponent<Probe>();
        p.log = &log;
        p.id = id;
        return p;
    }
    // One call is one frame's sample of finger 0. Tests call Input::SetFinger directly when
    // several changes must fall before the same frame.
    void Finger(bool down, Vec2 p) {
        Input::SetFinger(0, down, p);
        AdvanceFrames(1);
    }
};

TEST_F(PointerEventTest, ClickNeedsPressAndReleaseOverTheSameTarget) {
    // At 100 pixels per unit, a covers x from 490 to 590 and b from 640 to 740, so the two points
    // used below each lie in just one cell.
    WorldCell("a", {0, 0});     // screen centre (540, 960)
    WorldCell("b", {1.5f, 0});  // screen (690, 960)
    Finger(true, {540, 960});
    Finger(false, {540, 960});
    Finger(true, {540, 960});
    // The held finger slides onto b, which hears an enter. The release over b clicks neither cell,
    // because the press began on a.
    Finger(true, {690, 960});
    Finger(false, {690, 960});
    EXPECT_EQ(log, (std::vector<std::string>{"a:down", "a:click", "a:down", "b:enter"}));
}

TEST_F(PointerEventTest, AClickShorterThanAFrameIsStillSeen) {
    WorldCell("a", {0, 0});
    Input::SetFinger(0, true, {540, 960});
    Input::SetFinger(0, false, {540, 960});  // released before any frame ran
    // Both changes arrived before this frame, yet they are handed out one per frame: the press
    // now, the release in the next. Merging them would lose the tap.
    AdvanceFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown());
    AdvanceFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp());
    EXPECT_EQ(log, (std::vector<std::string>{"a:down", "a:click"}));
}

TEST_F(PointerEventTest, EnterOnlyWhileTheFingerIsDown) {
    WorldCell("a", {0, 0});
    Input::SetFinger(0, false, {540, 960});  // a hovering mouse
    AdvanceFrames(3);
    EXPECT_TRUE(log.empty());
}

TEST_F(PointerEventTest, DragGoesToTheNearestDragHandlerAndCancelsTheClick) {
    Node& ui = scenes.CreateRoot("canvas", Space::UI);
    ui.SetSize({1080, 1920});
    auto& area = ui.AddComponent<Probe>();
    area.log = &log;
    area.id = "area";
    // The canvas drags and the button on it does not, so the press goes to the button while the
    // drag goes up to the canvas.
    area.drags = true;
    Node& button = ui.CreateChild("button");
    button.SetSize({200, 100});
    auto& inner = button.AddComponent<Probe>();
    inner.log = &log;
    inner.id = "button";
    Finger(true, {540, 960});
    Finger(true, {545, 960});  // under the threshold
    // This is 20 pixels from the press, where the sample before was 5 away, so the drag begins
    // here. From then on the release ends the drag and gives the button no click.
    Finger(true, {560, 960});
    Finger(false, {560, 960});
    EXPECT_EQ(log, (std::vector<std::string>{"button:down", "area:begin-drag", "area:end-drag"}));
}

TEST_F(PointerEventTest, InterfaceIsHitBeforeTheWorld) {
    WorldCell("cell", {0, 0});
    Node& ui = scenes.CreateRoot("canvas", Space::UI);
    Node& panel = ui.CreateChild("panel");
    panel.SetSize({300, 300});
    // The panel has an image but no pointer handler; that is enough to count as interface and keep
    // the press from the cell behind it.
    panel.AddComponent<Image>();
    Input::SetFinger(0, true, {540, 960});
    AdvanceFrames(1);
    EXPECT_TRUE(EventSystem::Get().IsPointerOverUI(0));
    EXPECT_TRUE(log.empty()) << "the panel covers the cell";
    // 360 pixels right of the centre, well past the panel's half width of 150.
    Input::SetFinger(0, true, {900, 960});
    AdvanceFrames(1);
    EXPECT_FALSE(EventSystem::Get().IsPointerOverUI(0));
}

TEST_F(PointerEventTest, TouchPhasesAndCounts) {
    Input::SetFinger(0, true, {10, 10});
    Input::SetFinger(1, true, {100, 10});
    AdvanceFrames(1);
    EXPECT_EQ(Input::touchCount(), 2);
    // The mouse button calls follow finger 0: it goes down here and comes up only when finger 0
    // lifts, not when finger 1 does.
    EXPECT_TRUE(Input::GetMouseButtonDown());
    Input::SetFinger(1, false, {100, 10});
    AdvanceFrames(1);
    EXPECT_EQ(Input::touchCount(), 2) << "a lifted finger counts in the frame it ends";
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    AdvanceFrames(1);
    EXPECT_EQ(Input::touchCount(), 1);
    Input::SetFinger(0, false, {10, 10});
    AdvanceFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp());
    // The ended touch is still listed in the frame of its release, so one more frame must pass
    // before the count reaches zero.
    AdvanceFrames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    Input::PressBack();
    AdvanceFrames(1);
    EXPECT_TRUE(Input::backPressed());
    AdvanceFrames(1);
    EXPECT_FALSE(Input::backPressed());
}

TEST_F(PointerEventTest, KeyPressesLastOneFrameAndCountOnce) {
    Input::PressKey(Key::Left);
    Input::PressKey(Key::Left);
    EXPECT_FALSE(Input::keyPressed(Key::Left)) << "a press is seen from the next frame on";
    AdvanceFrames(1);
    EXPECT_TRUE(Input::keyPressed(Key::Left));
    EXPECT_FALSE(Input::keyPressed(Key::Right));
    AdvanceFrames(1);
    EXPECT_FALSE(Input::keyPressed(Key::Left)) << "two presses in one frame are one press";
    Input::PressKey(Key::Right);
    // The press of Right is still waiting for its frame; Reset must drop it, or it would show up
    // after the next advance.
    Input::Reset();
    AdvanceFrames(1);
    EXPECT_FALSE(Input::keyPressed(Key::Right));
}

TEST_F(PointerEventTest, ButtonListenersAndInteractable) {
    Node& ui = scenes.CreateRoot("canvas", Space::UI);
    Node& node = ui.CreateChild("btn");
    node.SetSize({200, 100});
    node.AddComponent<Image>();
    auto& button = node.AddComponent<Button>();
    int clicks = 0;
    button.AddListener([&] { ++clicks; });
    // Listeners add up rather than replace each other, so the single tap below counts 2.
    button.AddListener([&] { ++clicks; });
    Finger(true, {540, 960});
    EXPECT_LT(node.localScale().x, 1) << "pressed buttons shrink as feedback";
    Finger(false, {540, 960});
    EXPECT_EQ(node.localScale().x, 1);
    EXPECT_EQ(clicks, 2);
    button.SetInteractable(false);
    button.Click();
    EXPECT_EQ(clicks, 2);
    // Made interactable again first, so that the unchanged count shows the listeners are gone and
    // not that the button is still disabled.
    button.SetInteractable(true);
    button.RemoveAllListeners();
    button.Click();
    EXPECT_EQ(clicks, 2);
}

// A press on a button inside a scroll area: held, wiggled, dragged, with and without a
// long-press listener. Frames are 1/60 s.
TEST_F(PointerEventTest, LongPressTakesAStillPressAndLeavesTapsAndDrags) {
    struct Case {
        const char* what;
        bool listens;
        std::vector<Vec2> path;  // where the finger is, one frame each after landing at (540, 960)
        int heldFrames;          // then this many frames where it last was
        int longPresses, clicks;
        bool dragged;
    };
    // At 60 frames a second, 36 held frames are 0.6 s and make a long press, while 18 are 0.3 s
    // and stay a tap. The wiggle strays at most about 4.5 pixels from the press. The dragged case
    // comes back to its starting point and rests there for 40 frames, yet gives neither a long
    // press nor a click: a drag, once begun, settles the press.
    const Case cases[] = {
        {"held still", true, {}, 36, 1, 0, false},
        {"a tap", true, {}, 18, 0, 1, false},
        {"a wiggle under the threshold", true, {{544, 962}, {538, 957}}, 36, 1, 0, false},
        {"a drag, then held", true, {{545, 960}, {560, 960}, {540, 960}}, 40, 0, 0, true},
        {"held, with no long-press listener", false, {}, 40, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one fixture, so the nodes and log lines of the case before must go, or
        // its button would still lie under the finger.
        scenes.Clear();
        log.clear();
        Node& ui = scenes.CreateRoot("canvas", Space::UI);
        ui.SetSize({1080, 1920});
        auto& area = ui.AddComponent<Probe>();
        area.log = &log;
        area.id = "area";
        area.drags = true;
        Node& node = ui.CreateChild("btn");
        node.SetSize({200, 100});
        node.AddComponent<Image>();
        auto& button = node.AddComponent<Button>();
        int clicks = 0, longPresses = 0;
        button.AddListener([&] { ++clicks; });
        if (c.listens) button.SetLongPressListener([&] { ++longPresses; });
        Finger(true, {540, 960});
        Vec2 at{540, 960};
        // The assignment inside the call remembers the last point, so the held frames and the
        // release happen where the path ended.
        for (Vec2 p : c.path) Finger(true, at = p);
        for (int f = 0; f < c.heldFrames; ++f) Finger(true, at);
        // Checked while the finger is still down: the long press fires during the hold and does
        // not wait for the release.
        EXPECT_EQ(longPresses, c.longPresses);
        if (c.longPresses) {
            EXPECT_EQ(node.localScale().x, 1) << "a long press lets the button stand";
        }
        Finger(false, at);
        EXPECT_EQ(longPresses, c.longPresses) << "a release adds none";
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(std::ranges::count(log, std::string("area:begin-drag")), c.dragged ? 1 : 0);
    }
}

}  // namespace
