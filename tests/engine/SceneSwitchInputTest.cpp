#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/PointerHandler.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"

using namespace engine;

namespace {

class Recorder : public PointerHandler {
public:
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(const PointerEvent&) override { log->push_back("down"); }
    void OnPointerClick(const PointerEvent&) override { log->push_back("click"); }
};

constexpr Vec2 kCentre{540, 960};

// Scene 2 is one big target that records what reaches it; scene 1 is empty.
class SceneSwitchInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::Reset();
        scenes.RegisterScene(1, [this](int) {
            scenes.CreateRoot("one");
            return true;
        });
        scenes.RegisterScene(2, [this](int) {
            Node& root = scenes.CreateRoot("two");
            root.SetSize({20, 20});
            root.AddComponent<Recorder>().log = &reached;
            return true;
        });
        ASSERT_TRUE(scenes.LoadSceneNow(1));
        AdvanceFrames(1);
    }
    void TearDown() override { FrameLoop::Reset(); }

    static void Finger(bool down) { Input::SetFinger(0, down, kCentre); }

    SceneManager& scenes = SceneManager::Get();
    std::vector<std::string> reached;
};

// A switch asked for during a frame happens at its end. What the player did up to the new
// scene's first frame stays with the old scene: a finger already down, or pressed meanwhile,
// is ignored until it is lifted, and the next press starts afresh.
TEST_F(SceneSwitchInputTest, APressBeganBeforeTheNewScenesFirstFrameNeverReachesIt) {
    struct Case {
        const char* what;
        std::function<void()> before;  // the input up to the switching frame
        std::function<void()> after;   // the input after it, ending with the finger up
    };
    const Case cases[] = {
        {"a finger held across the switch", [] { Finger(true); },
         [] {
             AdvanceFrames(3);
             Input::SetFinger(0, true, kCentre + Vec2{30, 0});
             AdvanceFrames(1);
             Finger(false);
             AdvanceFrames(1);
         }},
        {"a fast double tap: the first tap switches, the second press follows at once",
         [] {
             Finger(true);
             AdvanceFrames(1);
             Finger(false);
         },
         [] {
             Finger(true);
             AdvanceFrames(1);
             Finger(false);
             AdvanceFrames(2);
         }},
        {"a whole tap reported while the new scene was built", [] {},
         [] {
             Finger(true);
             Finger(false);
             AdvanceFrames(3);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(scenes.LoadSceneNow(1));
        AdvanceFrames(1);
        reached.clear();
        c.before();
        scenes.LoadScene(2);
        AdvanceFrames(1);
        ASSERT_EQ(scenes.currentScene(), 2);
        c.after();
        EXPECT_TRUE(reached.empty()) << reached.front();
        EXPECT_EQ(Input::touchCount(), 0);

        Finger(true);
        AdvanceFrames(1);
        Finger(false);
        AdvanceFrames(1);
        EXPECT_EQ(reached, (std::vector<std::string>{"down", "click"})) << "the next press is the new scene's";
    }
}

TEST_F(SceneSwitchInputTest, APressFromTheNewScenesFirstFrameOnReachesIt) {
    scenes.LoadScene(2);
    AdvanceFrames(2);
    Finger(true);
    AdvanceFrames(1);
    Finger(false);
    AdvanceFrames(1);
    EXPECT_EQ(reached, (std::vector<std::string>{"down", "click"}));
}

// The scene a run starts on (a script's --open) takes a tap at once.
TEST_F(SceneSwitchInputTest, TheFirstSceneOfARunTakesATapAtOnce) {
    ASSERT_TRUE(scenes.LoadSceneNow(2));
    Finger(true);
    AdvanceFrames(1);
    Finger(false);
    AdvanceFrames(1);
    EXPECT_EQ(reached, (std::vector<std::string>{"down", "click"}));
}

}  // namespace
