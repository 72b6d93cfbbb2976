/*
 * Checks the scene tree over real frames: searching nodes, moving them between parents, component
 * hooks, deferred destruction and scene switches. The tests build roots through SceneManager and
 * call AdvanceFrames where an effect waits for a frame; until then the old children or the old
 * scene must still be found. Recorder writes its hooks into the fixture's log, so their exact
 * order can be compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "support/ScopedDataDir.h"

using namespace engine;

namespace {

// Records the lifecycle hooks it sees, in order.
class Recorder : public Component {
public:
    // Keeps a reference, so the vector has to live until OnDisable and OnDestroy have run.
    explicit Recorder(std::vector<std::string>& log) : log_(log) {}
    void Awake() override { log_.push_back("awake"); }
    void OnEnable() override { log_.push_back("enable"); }
    void Start() override { log_.push_back("start"); }
    void Update() override { log_.push_back("update"); }
    void OnDisable() override { log_.push_back("disable"); }
    void OnDestroy() override { log_.push_back("destroy"); }

private:
    std::vector<std::string>& log_;
};

class NodeTest : public ::testing::Test {
protected:
    std::vector<std::string> log;  // outlives the scene, whose teardown still reports
    test::ScopedDataDir data;
    SceneManager& scenes = SceneManager::Get();
};

TEST_F(NodeTest, FindWalksNamesAndPathNamesTheRoot) {
    Node& root = scenes.CreateRoot("UI2DManager", Space::UI);
    Node& down = root.CreateChild("down");
    Node& gun = down.CreateChild("btn_gun");
    gun.CreateChild("selected");
    EXPECT_EQ(root.Find("down/btn_gun/selected")->Path(), "UI2DManager/down/btn_gun/selected");
    EXPECT_EQ(root.Find("down/missing"), nullptr);
    EXPECT_EQ(scenes.Find("UI2DManager/down/btn_gun"), &gun);
    EXPECT_EQ(scenes.FindActiveBySuffix("btn_gun/selected"), root.Find("down/btn_gun/selected"));
    // The text is a suffix of the full path, but it starts in the middle of the name btn_gun.
    EXPECT_EQ(scenes.FindActiveBySuffix("un/selected"), nullptr) << "suffix must match whole names";
}

TEST_F(NodeTest, ReparentKeepsWorldPositionAndScale) {
    Node& a = scenes.CreateRoot("a");
    a.SetLocalPosition({1, 2});
    a.SetLocalScale({2, 2});
    Node& child = a.CreateChild("child");
    child.SetLocalPosition({1, 1});  // world (3, 4)
    Node& b = scenes.CreateRoot("b");
    b.SetLocalPosition({-1, 0});
    b.SetLocalScale({0.5f, 0.5f});
    child.SetParent(b, true);
    EXPECT_EQ(child.parent(), &b);
    // Under b the same world values need new local ones: position (8, 8), since -1 + 0.5 * 8 = 3
    // and 0 + 0.5 * 8 = 4, and scale 4, since 0.5 * 4 = 2.
    EXPECT_FLOAT_EQ(child.WorldPosition().x, 3);
    EXPECT_FLOAT_EQ(child.WorldPosition().y, 4);
    EXPECT_FLOAT_EQ(child.WorldScale().x, 2);
    EXPECT_EQ(a.childCount(), 0u);
}

TEST_F(NodeTest, SiblingOrderCanBeChanged) {
    Node& root = scenes.CreateRoot("r");
    Node& first = root.CreateChild("1");
    Node& second = root.CreateChild("2");
    Node& third = root.CreateChild("3");
    // The order goes from 1, 2, 3 to 3, 1, 2 and then to 3, 2, 1.
    third.SetAsFirstSibling();
    first.SetAsLastSibling();
    EXPECT_EQ(root.child(0), &third);
    EXPECT_EQ(root.child(1), &second);
    EXPECT_EQ(root.child(2), &first);
    EXPECT_EQ(first.SiblingIndex(), 2);
}

TEST_F(NodeTest, LifecycleHooksFollowActivity) {
    Node& root = scenes.CreateRoot("r");
    Node& n = root.CreateChild("n");
    n.AddComponent<Recorder>(log);
    // Both hooks run inside AddComponent, before any frame; Start waits for the first frame.
    EXPECT_EQ(log, (std::vector<std::string>{"awake", "enable"}));
    AdvanceFrames(1);
    root.SetActive(false);  // a parent hides the child
    AdvanceFrames(1);       // no update while inactive
    root.SetActive(true);
    AdvanceFrames(1);
    n.Destroy();
    EXPECT_EQ(root.childCount(), 1u) << "destruction waits for the end of the frame";
    AdvanceFrames(1);
    EXPECT_EQ(root.childCount(), 0u);
    // The first frame adds start and update, hiding the root adds disable, and the hidden frame
    // adds nothing. Showing it again adds enable, and the next update comes without a second
    // start. Destroying the node ends in disable and destroy, with no further update.
    EXPECT_EQ(log, (std::vector<std::string>{"awake", "enable", "start", "update", "disable", "enable", "update",
                                             "disable", "destroy"}));
}

TEST_F(NodeTest, SceneSwitchHappensAtFrameEndAndKeepsPersistentRoots) {
    int built = 0;
    // A builder creates the scene's roots and returns whether the scene could be built.
    scenes.RegisterScene(1, [&](int) {
        ++built;
        scenes.CreateRoot("scene1");
        return true;
    });
    scenes.RegisterScene(2, [&](int) {
        scenes.CreateRoot("scene2");
        return true;
    });
    scenes.LoadSceneNow(1);
    Node& keeper = scenes.CreateRoot("keeper");
    // The mark is what the switch goes by: the unmarked root scene1 is removed, while this one is
    // kept.
    scenes.MakePersistent(keeper);
    scenes.LoadScene(2);
    EXPECT_NE(scenes.Find("scene1"), nullptr) << "still the old scene until the frame ends";
    AdvanceFrames(1);
    EXPECT_EQ(scenes.Find("scene1"), nullptr);
    EXPECT_NE(scenes.Find("scene2"), nullptr);
    EXPECT_NE(scenes.Find("keeper"), nullptr);
    EXPECT_EQ(scenes.currentScene(), 2);
    EXPECT_EQ(built, 1);
}

// A scene that cannot be built must never leave the player before an empty screen.
TEST_F(NodeTest, ASwitchToASceneThatCannotBeBuiltGoesToTheFallbackOrStopsTheGame) {
    bool homeBuilds = true;
    scenes.RegisterScene(1, [&](int) {
        scenes.CreateRoot("home");
        // The flag is captured by reference, so the test can make this same builder fail later on.
        return homeBuilds;
    });
    scenes.RegisterScene(2, [&](int) {
        scenes.CreateRoot("board");
        return true;
    });
    scenes.RegisterScene(3, [&](int) { return false; });
    scenes.SetFallbackScene(1);
    ASSERT_TRUE(scenes.LoadSceneNow(2));
    LogCapture logged;
    scenes.LoadScene(3);
    // One frame is enough for both the failed build of scene 3 and the move to the fallback.
    AdvanceFrames(1);
    EXPECT_EQ(scenes.currentScene(), 1);
    EXPECT_NE(scenes.Find("home"), nullptr);
    EXPECT_EQ(scenes.Find("board"), nullptr);
    EXPECT_TRUE(logged.Contains("scene 3 cannot be shown; going to scene 1"));
    EXPECT_FALSE(scenes.stuck());
    EXPECT_FALSE(FrameLoop::quitRequested());

    // From here the fallback fails too, although it is the scene now showing: it has to be built
    // again to be shown.
    homeBuilds = false;
    scenes.LoadScene(3);
    AdvanceFrames(1);
    EXPECT_TRUE(scenes.stuck()) << "not even the fallback can be shown";
    EXPECT_TRUE(FrameLoop::quitRequested());
    EXPECT_TRUE(logged.Contains("no scene can be shown; the game stops"));
    // The fallback is set on the manager that Get returns, not on the fixture, so it is put back
    // here.
    scenes.SetFallbackScene(-1);
}

TEST_F(NodeTest, DestroyingAParentAndItsChildInOneFrameIsSafe) {
    Node& root = scenes.CreateRoot("r");
    Node& child = root.CreateChild("c");
    // The child is destroyed first, so it is already waiting when its parent takes the whole
    // subtree down; the frame's end has to cope with both requests.
    child.Destroy();
    root.Destroy();
    AdvanceFrames(1);
    EXPECT_TRUE(scenes.roots().empty());
}

// A node's tag comes from its layout (LayoutTest); here, finding components.
TEST_F(NodeTest, ComponentLookupSearchesTheNodeOrItsWholeSubtree) {
    Node& root = scenes.CreateRoot("r");
    Node& deep = root.CreateChild("a").CreateChild("b");
    auto& rec = deep.AddComponent<Recorder>(log);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &rec);
    // GetComponent looks at the node alone, so the Recorder two levels down is not found from the
    // root.
    EXPECT_EQ(root.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(root.Find("a")->GetComponentInChildren<Recorder>(), &rec);
    EXPECT_EQ(deep.GetComponent<Recorder>(), &rec);
}

}  // namespace
