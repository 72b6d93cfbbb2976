/*
 * Steps the frame loop by hand to check that coroutine routines and tweens follow game time and
 * end with their owner. Each test starts routines or tweens on the fixture's node, advances by
 * seconds or frames, then reads the counters, flags or node values they changed. The work has to
 * be started before the advance that is meant to run it.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Tween.h"
#include "engine/ui/Image.h"
#include "support/ScopedDataDir.h"

using namespace engine;

namespace {

class Payer : public Component {
public:
    int paid = 0;
    int frames = 0;
    bool gate = false;
    bool passedGate = false;
    // Never returns by itself, so it runs until its owner is disabled or destroyed.
    Routine PayEverySixSeconds() {
        while (true) {
            co_await Wait(6.0);
            ++paid;
        }
    }
    Routine CountFrames() {
        co_await NextFrame();
        ++frames;
        co_await NextFrame();
        ++frames;
    }
    Routine Gated() {
        // The condition reads the member through `this`, so the routine must not outlive its
        // component.
        co_await WaitUntil([this] { return gate; });
        passedGate = true;
    }
};

class RoutineTweenTest : public ::testing::Test {
protected:
    test::ScopedDataDir data;
    // The fixture holds only references here, so a test that destroys the node must not use `node`
    // or `payer` afterwards.
    Node& node = SceneManager::Get().CreateRoot("n");
    Payer& payer = node.AddComponent<Payer>();
};

TEST_F(RoutineTweenTest, WaitSecondsRunsOnGameTime) {
    payer.StartRoutine(payer.PayEverySixSeconds());
    AdvanceSeconds(5.9);
    EXPECT_EQ(payer.paid, 0);
    AdvanceSeconds(0.2);
    EXPECT_EQ(payer.paid, 1);
    // The total is now 18.1 seconds, past the payments due at 12 and 18.
    AdvanceSeconds(12);
    EXPECT_EQ(payer.paid, 3);
}

TEST_F(RoutineTweenTest, NextFrameAndWaitUntil) {
    payer.StartRoutine(payer.CountFrames());
    payer.StartRoutine(payer.Gated());
    AdvanceFrames(1);
    EXPECT_EQ(payer.frames, 1);
    // The routine finishes at its second increment, so the extra frames add nothing.
    AdvanceFrames(5);
    EXPECT_EQ(payer.frames, 2);
    EXPECT_FALSE(payer.passedGate);
    payer.gate = true;
    AdvanceFrames(1);
    EXPECT_TRUE(payer.passedGate);
}

TEST_F(RoutineTweenTest, RoutinesStopWhenTheOwnerIsDisabledOrDestroyed) {
    payer.StartRoutine(payer.PayEverySixSeconds());
    node.SetActive(false);
    // Enabling the node again does not revive the routine: 7 seconds would otherwise have paid
    // once.
    node.SetActive(true);
    AdvanceSeconds(7);
    EXPECT_EQ(payer.paid, 0);

    int calls = 0;
    payer.After(1.0, [&] { ++calls; });
    node.Destroy();
    AdvanceSeconds(2);
    EXPECT_EQ(calls, 0);
}

TEST_F(RoutineTweenTest, AfterRunsOnceAtItsTime) {
    int calls = 0;
    payer.After(0.5, [&] { ++calls; });
    AdvanceSeconds(0.45);
    EXPECT_EQ(calls, 0);
    AdvanceSeconds(0.1);
    EXPECT_EQ(calls, 1);
    AdvanceSeconds(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(RoutineTweenTest, ScaleTweenEndsExactlyOnTargetWithCallbacks) {
    node.SetLocalScale({0.6667f, 0.6667f});
    int steps = 0;
    bool done = false;
    Tween::Scale(node, {3, 3}, 0.5f).OnUpdate([&] { ++steps; }).OnComplete([&] { done = true; });
    AdvanceFrames(10);
    EXPECT_GT(node.localScale().x, 0.6667f);
    EXPECT_LT(node.localScale().x, 3);
    AdvanceFrames(30);
    EXPECT_EQ(node.localScale().x, 3.f) << "the last step lands exactly on the target";
    EXPECT_TRUE(done);
    // Half a second at 60 frames a second is 30 updates; the last 10 of the 40 frames add none.
    EXPECT_EQ(steps, 30);
}

TEST_F(RoutineTweenTest, EasingsAndKill) {
    struct Case {
        Ease ease;
        float at;
        float expected;
    };
    // At 0.5, OutQuad gives 1 - 0.5 * 0.5 = 0.75 and InQuad gives 0.5 * 0.5 = 0.25.
    for (const Case& c : {Case{Ease::Linear, 0.5f, 0.5f}, Case{Ease::OutQuad, 0.5f, 0.75f}, Case{Ease::OutQuad, 1, 1},
                          Case{Ease::InQuad, 0.5f, 0.25f}})
        EXPECT_FLOAT_EQ(Evaluate(c.ease, c.at), c.expected);

    bool done = false;
    Tween t = Tween::MoveLocal(node, {10, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { done = true; });
    AdvanceSeconds(0.5);
    // One frame moves the node 10 / 60, about 0.17, so the tolerance allows for being one frame
    // off.
    EXPECT_NEAR(node.localPosition().x, 5, 0.2);
    t.Kill();
    AdvanceSeconds(1);
    EXPECT_FALSE(done);
    EXPECT_LT(node.localPosition().x, 6);
}

TEST_F(RoutineTweenTest, TweensDieWithTheirNodeAndFadeAndValueWork) {
    Node& child = node.CreateChild("img");
    auto& image = child.AddComponent<Image>();
    Tween::Fade(image, 0, 1).SetEase(Ease::Linear);
    float seen = -1;
    // This tween is tied to no node, so it still reaches 100 after the child is destroyed.
    Tween::Value(0, 100, 1, [&](float v) { seen = v; }).SetEase(Ease::Linear);
    AdvanceSeconds(0.5);
    EXPECT_NEAR(image.color.a, 0.5f, 0.05f);
    EXPECT_NEAR(seen, 50, 2);
    Tween::MoveWorld(child, {3, 3}, 1);
    child.Destroy();
    AdvanceSeconds(2);  // must not touch the destroyed node
    EXPECT_EQ(seen, 100);
}

}  // namespace
