/*
 * Loads layouts from fixture files and checks the nodes, components and handlers that come out,
 * then the errors that broken ones leave in Layouts::lastError. The fixture points the assets at
 * the fixtures folder and registers component and handler names, which has to happen before a
 * layout using them is loaded. LoadScene builds a whole scene, while Instantiate adds a template
 * under a given parent. Either one refuses a bad layout as a whole and leaves no nodes behind. One
 * test writes its own assets and renders them, to follow pictures from loading to drawing.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/input/Input.h"
#include "engine/layout/LayoutAttributes.h"
#include "engine/layout/LayoutRegistry.h"
#include "engine/layout/Layouts.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/resources/Resources.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/PartCheck.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "support/ScopedDataDir.h"

#include <fstream>

using namespace engine;

namespace {

// A component with one attribute and one click handler, registered by name in the fixture.
// Configure keeps a step of 1 when the layout gives none. Awake notes whether the child "btn" was
// already there, which fails if hooks run while the tree is still being built.
class Counter : public Component {
public:
    int count = 0;
    int step = 1;
    bool sawChildrenOnAwake = false;
    void Configure(const LayoutAttributes& a) override { step = a.GetInt("step", 1); }
    void Awake() override { sawChildrenOnAwake = node().Find("btn") != nullptr; }
    void OnCountClick() { count += step; }
};

// Works only with a title label of its own and a counter somewhere in the scene.
class Needy : public Component {
public:
    // Both requirements are stated in one chain and checked together, so a refused layout reports
    // all that is lacking and not just the first part.
    void RequireParts(PartCheck& parts) const override {
        parts.Child<Label>("title", "Label").Somewhere<Counter>("Counter");
    }
    void Awake() override { awoken = true; }
    // Static, because a refused layout leaves no Needy to ask; the flag can still show that Awake
    // did not run.
    static inline bool awoken = false;
};

class LayoutTest : public ::testing::Test {
protected:
    // The data member is constructed before this body runs, so the assets folder set here is the
    // one that holds. The cache is cleared at both ends because it outlasts a test, and the same
    // layout name may stand for another file under another folder.
    LayoutTest() {
        Paths::SetAssets(TESTS_DIR "/engine/fixtures");
        Layouts::ClearCache();
        LayoutRegistry::RegisterComponent<Counter>("Counter");
        LayoutRegistry::RegisterHandler<Counter>("OnCountClick", &Counter::OnCountClick);
        LayoutRegistry::RegisterComponent<Needy>("Needy");
    }
    ~LayoutTest() override { Layouts::ClearCache(); }
    test::ScopedDataDir data;
};

TEST_F(LayoutTest, BuildsNodesComponentsAndTemplates) {
    ASSERT_TRUE(Layouts::LoadScene("layouts/demo"));
    SceneManager& scenes = SceneManager::Get();
    Node* panel = scenes.Find("Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->space, Space::UI);
    auto* counter = panel->GetComponent<Counter>();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->step, 2);
    EXPECT_TRUE(counter->sawChildrenOnAwake) << "hooks run after the whole tree exists";
    auto* label = scenes.Find("Panel/title")->GetComponent<Label>();
    EXPECT_EQ(label->text, "你好，世界");
    EXPECT_EQ(label->align, TextAlign::Left);
    // A colour byte of 0x33 is 51, and 51 / 255 gives 0.2.
    EXPECT_FLOAT_EQ(label->color.r, 0x33 / 255.f);
    EXPECT_EQ(scenes.Find("Panel/btn")->GetComponent<Image>()->shape, "round(24)");
    EXPECT_FALSE(scenes.Find("Panel/hidden")->activeSelf());
    Node* cell = scenes.Find("World/cell_a");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->localPosition(), (Vec2{1, 2}));
    EXPECT_EQ(cell->tag, "pixel") << "a template's tag comes with every copy";
    EXPECT_NE(cell->Find("colour_atla"), nullptr);
    Node* again = scenes.Find("World/cell_b");
    ASSERT_NE(again, nullptr) << "a template included twice gives two copies";
    EXPECT_EQ(again->localPosition(), (Vec2{3, 4}));
    EXPECT_NE(again->Find("colour_atla"), nullptr);
    EXPECT_EQ(scenes.Find("World")->childCount(), 2u) << "the first copy keeps its own name and place";

    // A click takes a press and a release at the same spot, each with a frame of its own so that
    // the input is seen in both states. One click adds the step of 2 from the layout, so the count
    // ends at 2 and not 1.
    Input::SetFinger(0, true, {540, 760});
    AdvanceFrames(1);
    Input::SetFinger(0, false, {540, 760});
    AdvanceFrames(1);
    EXPECT_EQ(counter->count, 2) << "the button reaches its handler by name";
}

TEST_F(LayoutTest, InstantiatesTemplatesUnderAParent) {
    Node& root = SceneManager::Get().CreateRoot("Canvas");
    for (int i = 0; i < 3; ++i) ASSERT_NE(Layouts::Instantiate("prefabs/cell", &root), nullptr);
    EXPECT_EQ(root.childCount(), 3u);
    // A copy is called what the template's own root node is called, "pixels", and not what its
    // file is called, "cell".
    EXPECT_EQ(root.child(2)->name(), "pixels");
    EXPECT_FALSE(root.child(2)->Find("index_text")->activeSelf());
}

TEST_F(LayoutTest, BrokenLayoutsFailWithFileLineAndName) {
    struct Case {
        const char* layout;
        const char* message;
    };
    // Messages run file, line, reason. They are searched for and not compared whole: for the
    // malformed file just the place is given here, leaving the wording of the XML error open.
    for (const Case& c :
         {Case{"layouts/unknown_component", "layouts/unknown_component.xml:4: unknown component 'NoSuchThing'"},
          Case{"layouts/unknown_handler", "layouts/unknown_handler.xml:3: unknown handler 'OnNothingClick'"},
          Case{"layouts/missing_resource", "layouts/missing_resource.xml:3: missing resource 'ui/no_such_icon'"},
          Case{"layouts/unknown_target", "layouts/unknown_target.xml:3: unknown target 'Nowhere'"},
          Case{"layouts/misplaced_handler",
               "layouts/misplaced_handler.xml:3: onChange belongs on a <slider>, not on <button>"},
          Case{"layouts/malformed", "layouts/malformed.xml:2:"},
          Case{"layouts/absent", "layouts/absent.xml: missing layout"}}) {
        LogCapture log;
        EXPECT_FALSE(Layouts::LoadScene(c.layout)) << c.layout;
        EXPECT_NE(Layouts::lastError().find(c.message), std::string::npos) << Layouts::lastError();
        // The frame gives nodes that are waiting to be destroyed the time to go, so what is still
        // found afterwards would have stayed.
        AdvanceFrames(1);
        EXPECT_EQ(SceneManager::Get().Find("Bad"), nullptr) << "nothing of a broken layout stays";
    }
}

// Each included file must not start counting afresh: a template that includes itself,
// directly or through another, would recurse until the stack runs out.
TEST_F(LayoutTest, TemplatesIncludingThemselvesOrNestingTooDeepAreNamed) {
    struct Case {
        const char* layout;
        const char* message;
    };
    // An error inside a template is reported at the line that uses it, with the template's own
    // file and line in brackets. The chain of names starts at what was loaded and ends at the name
    // that came up a second time.
    for (const Case& c : {Case{"layouts/self_including",
                               "layouts/self_including.xml:3: cannot use template 'prefabs/self' "
                               "(prefabs/self.xml:3: template 'prefabs/self' includes itself: "
                               "layouts/self_including -> prefabs/self -> prefabs/self)"},
                          Case{"prefabs/loop_a",
                               "template 'prefabs/loop_a' includes itself: prefabs/loop_a -> "
                               "prefabs/loop_b -> prefabs/loop_a"},
                          Case{"layouts/deep_includes", "nodes nest deeper than 24 (templates included)"}}) {
        LogCapture log;
        EXPECT_FALSE(Layouts::LoadScene(c.layout)) << c.layout;
        EXPECT_NE(Layouts::lastError().find(c.message), std::string::npos) << Layouts::lastError();
        AdvanceFrames(1);
        EXPECT_EQ(SceneManager::Get().Find("Bad"), nullptr);
    }
    Node& root = SceneManager::Get().CreateRoot("Canvas");
    // Starting from the template itself must be caught as well, although no layout stands above it
    // in the chain.
    EXPECT_EQ(Layouts::Instantiate("prefabs/self", &root), nullptr);
    EXPECT_EQ(Layouts::Instantiate("prefabs/twelve_deep", &root)->name(), "n1") << "deep, but within the limit";
}

TEST_F(LayoutTest, ALayoutWithoutThePartsItsComponentsRequireDoesNotLoad) {
    LogCapture log;
    EXPECT_FALSE(Layouts::LoadScene("layouts/needs_parts"));
    EXPECT_EQ(Layouts::lastError(),
              "layouts/needs_parts.xml:3: Needy on Bad needs title (Label), Counter somewhere in the scene");
    Node& root = SceneManager::Get().CreateRoot("Canvas");
    EXPECT_EQ(Layouts::Instantiate("prefabs/needy", &root), nullptr);
    // The node is named by its path from the scene root, "Canvas/needy", so the message also shows
    // where the template was being placed.
    EXPECT_NE(Layouts::lastError().find("Needy on Canvas/needy needs title (Label)"), std::string::npos);
    AdvanceFrames(1);
    EXPECT_EQ(SceneManager::Get().Find("Bad"), nullptr);
    EXPECT_EQ(root.childCount(), 0u) << "nothing of a refused template stays";
    EXPECT_FALSE(Needy::awoken) << "no hook runs on a refused layout";
}

// A layout's pictures are decoded when first drawn, not when it loads: a hidden panel's
// picture costs nothing, and one that turns out damaged, or went missing since the load,
// is logged with its place in the layout when it is found, then draws nothing at all (not
// the image's flat colour).
TEST_F(LayoutTest, PicturesAreDecodedWhenFirstDrawnAndABadOneIsLoggedAndDrawsNothing) {
    const auto assets = data.path() / "assets";
    std::filesystem::create_directories(assets / "layouts");
    std::filesystem::create_directories(assets / "ui");
    Paths::SetAssets(assets);
    Resources::ClearCache();
    Bitmap red(4, 4);
    red.SetPixels(std::vector(16, Color{1, 0, 0, 1}));
    ASSERT_TRUE(red.SavePng(assets / "ui/red.png"));
    ASSERT_TRUE(red.SavePng(assets / "ui/gone.png"));
    std::ofstream(assets / "ui/damaged.png") << "not a picture";
    // The damaged and the missing picture have green and blue as their image colours, so falling
    // back to a flat colour would stand out against the background at their centres.
    std::ofstream(assets / "layouts/pictured.xml") << R"(<layout>
  <node name="Pictures" space="ui" size="1080,1920">
    <node name="shown" pos="-300,0" size="200,200"><image sprite="ui/red" color="#FFFFFFFF"/></node>
    <node name="damaged" pos="0,0" size="200,200" active="false"><image sprite="ui/damaged" color="#00FF00FF"/></node>
    <node name="gone" pos="300,0" size="200,200" active="false"><image sprite="ui/gone" color="#0000FFFF"/></node>
  </node>
</layout>
)";
    auto target = OffscreenTarget::Create();
    ASSERT_TRUE(target);
    LogCapture log;
    ASSERT_TRUE(Layouts::LoadScene("layouts/pictured")) << Layouts::lastError();
    // The file has to exist while the layout loads, since a missing resource makes the load fail;
    // it is taken away afterwards to be missing at the first drawing.
    std::filesystem::remove(assets / "ui/gone.png");
    AdvanceFrames(1);
    target->Render();
    EXPECT_FALSE(log.Contains("damaged")) << "a hidden picture is not decoded";
    const Bitmap first = target->Capture();
    // The root is 1080 by 1920 with its centre at (540, 960), so an image at -300 has its centre
    // at 240, and the two checked below are at 540 and 840.
    EXPECT_EQ(first.GetPixel(240, 960), (Color{1, 0, 0, 1})) << "a shown picture is decoded and drawn";

    SceneManager::Get().Find("Pictures/damaged")->SetActive(true);
    SceneManager::Get().Find("Pictures/gone")->SetActive(true);
    // The second render meets the same bad pictures again, which is what makes the counts of 1
    // below mean something.
    for (int frame = 0; frame < 2; ++frame) target->Render();
    EXPECT_TRUE(log.Contains("cannot load image")) << "the damaged file, with its reason";
    EXPECT_EQ(log.Count("layouts/pictured.xml:4: the picture 'ui/damaged' cannot be shown"), 1)
        << "logged once, with its place";
    EXPECT_TRUE(log.Contains("missing image resource: ui/gone"));
    EXPECT_EQ(log.Count("layouts/pictured.xml:5: the picture 'ui/gone' cannot be shown"), 1);
    const Bitmap shot = target->Capture();
    // The images are 200 high around the middle, from 860 to 1060, so this point near a corner
    // shows plain background.
    const Color background = shot.GetPixel(1000, 1800);
    EXPECT_EQ(shot.GetPixel(540, 960), background) << "a damaged picture draws nothing";
    EXPECT_EQ(shot.GetPixel(840, 960), background) << "a missing picture draws nothing";
    // The pictures came from a folder that goes away with this test, so they are dropped from the
    // cache before another test asks for the same names.
    Resources::ClearCache();
}

TEST_F(LayoutTest, AttributeParsing) {
    Color c;
    // Eight digits are red, green, blue and alpha, and the last pair, 0x80, is 128. "#GG0000" has
    // a proper length but digits that are not hexadecimal, so the length alone does not decide.
    EXPECT_TRUE(LayoutAttributes::ParseColor("#FF000080", c));
    EXPECT_EQ(c, Color::FromBytes(255, 0, 0, 128));
    EXPECT_FALSE(LayoutAttributes::ParseColor("red", c));
    EXPECT_FALSE(LayoutAttributes::ParseColor("#GG0000", c));
    Vec2 v;
    EXPECT_TRUE(LayoutAttributes::ParseVec2("-1.5,2", v));
    EXPECT_EQ(v, (Vec2{-1.5f, 2}));
    // One number is not taken for both parts; a pair needs its comma and second value.
    EXPECT_FALSE(LayoutAttributes::ParseVec2("3", v));
}

}  // namespace
