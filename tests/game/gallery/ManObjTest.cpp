#include <gtest/gtest.h>

#include <set>

#include "engine/core/Time.h"
#include "engine/layout/Layouts.h"
#include "engine/resources/Resources.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/config/ConfigManager.h"
#include "game/gallery/GalleryRegistry.h"
#include "game/gallery/ManObj.h"
#include "support/ScopedDataDir.h"

namespace {

TEST(ManObjTextTest, PhrasesBreakIntoEvenLinesAndTypeWithoutReflowing) {
    const struct {
        const char* phrase;
        std::vector<std::string> lines;
    } cases[] = {
        {"好可爱的画！", {"好可爱的画！"}},
        {"这幅画真好看！", {"这幅画真", "好看！"}},
        {"颜色搭配得太妙了。", {"颜色搭配得", "太妙了。"}},
        {"涂完一幅画很有成就感吧。", {"涂完一幅画很", "有成就感吧。"}},
        {"一二三四，五六七", {"一二三四，", "五六七"}},  // a comma never opens a line
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(ManObj::BubbleLines(c.phrase), c.lines) << c.phrase;
    EXPECT_EQ(ManObj::Units("好😀"), 3) << "counted in UTF-16 units";
    const std::vector<std::string> lines{"一二", "三四"};
    EXPECT_EQ(ManObj::TypedText(lines, 0), "\n");
    EXPECT_EQ(ManObj::TypedText(lines, 3), "一二\n三");
    EXPECT_EQ(ManObj::TypedText(lines, 9), "一二\n三四");
    EXPECT_EQ(ManObj::TypedText({"好😀"}, 2), "好") << "half a character is not shown";
}

// One visitor from the real template on a floor of its own, with the real figures.
class ManObjTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGalleryLayouts();
        for (const std::string& path : engine::Resources::List("man"))
            figures_[path.substr(4)] = engine::Sprite::Of(engine::Resources::LoadBitmap(path));
        ConfigManager::ResetForTesting();
        ConfigManager::words_manager.emplace().dict.Add(1, Config_Words{1, "一二三四五六七八九十"});
        engine::Node& canvas = engine::SceneManager::Get().CreateRoot("Canvas", engine::Space::UI);
        floor_ = &canvas.CreateChild("floor");
        engine::Node* node = engine::Layouts::Instantiate("prefabs/gallery/visitor", floor_);
        ASSERT_NE(node, nullptr) << engine::Layouts::lastError();
        man_ = node->GetComponent<ManObj>();
        man_->Init(&figures_);
    }
    void TearDown() override { ConfigManager::ResetForTesting(); }

    void Show() {
        man_->OnCreateObj();
        man_->node().SetActive(true);
    }
    engine::Node& Part(const char* name) const { return *man_->node().Find(name); }
    bool Bubble() const { return Part("word").activeInHierarchy(); }
    // The figure an image of the visitor shows, by its name under man/.
    std::string Figure(const char* image) const {
        const auto& shown = Part(image).GetComponent<engine::Image>()->sprite;
        for (const auto& [name, sprite] : figures_)
            if (sprite == shown) return name;
        return "<none>";
    }
    // Runs frames until the visitor starts a phrase; the time it started.
    double UntilSpeaking() {
        for (int i = 0; i < 60 * 120 && !Bubble(); ++i) engine::AdvanceFrames(1);
        EXPECT_TRUE(Bubble()) << "a visitor speaks within two minutes";
        return engine::Time::time();
    }
    void AdvanceTo(double t) {
        while (engine::Time::time() + 1e-9 < t) engine::AdvanceFrames(1);
    }

    test::ScopedDataDir data_;
    ManObj::SpriteDict figures_;
    engine::Node* floor_ = nullptr;
    ManObj* man_ = nullptr;
};

TEST_F(ManObjTest, FiguresComeFromTheMenAndWomenThereAre) {
    std::set<std::string> bodies, heads;
    bool mixed = false;
    for (int i = 0; i < 2000; ++i) {
        man_->OnCreateObj();
        const std::string body = Figure("body"), head = Figure("head");
        bodies.insert(body);
        heads.insert(head);
        mixed |= body.back() != head.back();
    }
    EXPECT_EQ(bodies, (std::set<std::string>{"man_1", "man_2", "man_3", "man_4", "man_5", "woman_1", "woman_2",
                                             "woman_3", "woman_4"}))
        << "no woman_5";
    EXPECT_EQ(heads.size(), 9u);
    EXPECT_FALSE(heads.contains("woman_head_5"));
    EXPECT_TRUE(mixed) << "body and head are drawn independently";
}

TEST_F(ManObjTest, APhraseIsTypedOutThenReadThenGone) {
    Show();
    const double pop = UntilSpeaking();
    const double popped = pop + ManObj::kPopSeconds;
    // Character c shows 0.05 (c + 1) s after the pop; each check lies between two of them.
    const struct {
        double at;  // after the pop
        const char* text;
    } cases[] = {
        {0.075, "\n"},
        {0.125, "一\n"},
        {0.525, "一二三四五\n六七八九"},
        {0.575, "一二三四五\n六七八九十"},
    };
    for (const auto& c : cases) {
        AdvanceTo(popped + c.at);
        EXPECT_EQ(Part("word/Text").GetComponent<engine::Label>()->text, c.text) << c.at << " s after the pop";
    }
    AdvanceTo(popped + 0.55 + 2.475);
    EXPECT_TRUE(Bubble());
    AdvanceTo(popped + 0.55 + 2.525);
    EXPECT_FALSE(Bubble()) << "gone 2.5 s after the whole phrase shows";
    UntilSpeaking();  // and the visitor speaks again later
}

TEST_F(ManObjTest, BubblesStayOnTheScreenWhereverTheVisitorStands) {
    man_->node().SetLocalScale({0.44f, 0.44f});
    for (float x : {-530.f, 0.f, 520.f}) {
        floor_->SetLocalPosition({x, 0});
        Show();
        UntilSpeaking();
        engine::AdvanceSeconds(ManObj::kPopSeconds + 0.05);
        const engine::Rect box = engine::Screen::ScreenRect(Part("word/box"));
        EXPECT_GE(box.x, 0) << "visitor at " << x;
        EXPECT_LE(box.x + box.w, engine::Screen::kWidth) << "visitor at " << x;
        man_->node().SetActive(false);
    }
}

TEST_F(ManObjTest, ASpeakingVisitorStartsNoSecondPhraseButMayChangeFace) {
    Show();
    const std::string head = Figure("head");
    bool faceChangedWhileSpeaking = false;
    float lastScale = 0;
    for (int i = 0; i < 60 * 120; ++i) {
        engine::AdvanceFrames(1);
        if (!Bubble()) {
            lastScale = 0;
            continue;
        }
        const float scale = Part("word").localScale().x;
        ASSERT_GE(scale + 1e-6f, lastScale) << "the bubble popped again while speaking";
        lastScale = scale;
        faceChangedWhileSpeaking |= Figure("head") == head + "_1";
    }
    EXPECT_TRUE(faceChangedWhileSpeaking);
}

TEST_F(ManObjTest, HidingTheFloorSilencesTheVisitorUntilItIsShownAgain) {
    Show();
    UntilSpeaking();
    engine::AdvanceSeconds(0.4);
    floor_->SetActive(false);
    floor_->SetActive(true);  // not a frame later
    EXPECT_FALSE(Bubble()) << "the bubble went with the floor: it is not back with it";
    floor_->SetActive(false);
    engine::AdvanceSeconds(30);
    EXPECT_FALSE(Part("word").activeSelf()) << "a hidden visitor says nothing";
    floor_->SetActive(true);
    EXPECT_FALSE(Bubble()) << "speaking starts anew, not where it stopped";
    UntilSpeaking();
}

}  // namespace
