/*
 * Loads the tutorial scene for a test and plays it through pointer input, with helpers to find its
 * nodes and read their state. SetUp resets the shared game state and leaves the script at its
 * first step; PlayTo then repeats the player's actions up to the step a test wants. Taps, pinches
 * and wheel turns are written into Input and take effect in the frames run right after. Lookups
 * that fail report the failure and return a substitute node, so that the test can go on.
 */
#include "TeachFixture.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/layout/Layouts.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Image.h"
#include "game/config/ConfigManager.h"
#include "game/core/GameData.h"
#include "game/tutorial/TutorialRegistry.h"

using engine::Input;
using engine::Node;
using engine::Vec2;

namespace teach_test {

void TeachTest::SetUp() {
    RegisterTutorialLayouts();
    // The resets come ahead of the loading, so that no progress of an earlier test is left, and
    // the sound record is emptied before the scene starts so that DrawSounds counts this test
    // alone.
    ConfigManager::ResetForTesting();
    GameData::ResetForTesting();
    ConfigManager::InitTextureConfig();
    GameData::IintGame();
    engine::Audio::ClearRecord();
    ASSERT_TRUE(engine::Layouts::LoadScene("layouts/teach")) << engine::Layouts::lastError();
    teach_ = TeachManager::GetInstance();
    ASSERT_NE(teach_, nullptr);
    engine::AdvanceFrames(1);
}

void TeachTest::TearDown() {
    GameData::ResetForTesting();
    ConfigManager::ResetForTesting();
}

Node& TeachTest::Part(const std::string& path) const {
    Node* n = teach_->node().Find(path);
    EXPECT_NE(n, nullptr) << path;
    return n ? *n : teach_->node();
}

Node& TeachTest::Group(const std::string& name) const {
    // A lifted group hangs under ui and one at rest under scale_canvas, so both are searched.
    for (Node* parent : {teach_->ui, teach_->scale_canvas})
        if (Node* group = parent->Find(name)) return *group;
    ADD_FAILURE() << "no group " << name;
    return *teach_->scale_canvas;
}

Node& TeachTest::Cell(const std::string& group, const std::string& key) const {
    Node* cell = Group(group).Find(key);
    EXPECT_NE(cell, nullptr) << group << "/" << key;
    return cell ? *cell : Group(group);
}

std::vector<Node*> TeachTest::Cells(const std::string& group) const {
    std::vector<Node*> cells;
    for (const auto& c : Group(group).children()) cells.push_back(c.get());
    return cells;
}

engine::Color TeachTest::Colour(const Node& cell) const { return cell.GetComponent<engine::Image>()->color; }

bool TeachTest::Lifted(const Node& n) const { return n.parent() == teach_->ui; }

void TeachTest::Tap(const Node& n) {
    // The tap goes to a place on screen and not to the node itself, so a node covered by the mask
    // does not receive it.
    const engine::Rect r = engine::Screen::ScreenRect(n);
    Tap(Vec2{r.x + r.w / 2, r.y + r.h / 2});
}

// Press and release get a frame each; set within one frame, the press would be overwritten before
// anything had read it.
void TeachTest::Tap(Vec2 p) {
    Input::SetFinger(0, true, p);
    engine::AdvanceFrames(1);
    Input::SetFinger(0, false, p);
    engine::AdvanceFrames(1);
}

namespace {

constexpr Vec2 kPinchCentre{540, 1000};

// Half the distance goes to each side of the centre: 400 puts the fingers at x 340 and 740, both
// at y 1000.
void PlaceFingers(float distance, bool down) {
    Input::SetFinger(0, down, kPinchCentre - Vec2{distance / 2, 0});
    Input::SetFinger(1, down, kPinchCentre + Vec2{distance / 2, 0});
}

}  // namespace

void TeachTest::Fingers(float distance, int frames) {
    PlaceFingers(distance, true);
    fingerDistance_ = distance;
    engine::AdvanceFrames(frames);
}

// Where they are: the frame of the release still sees both, at their last places.
void TeachTest::LiftFingers() {
    PlaceFingers(fingerDistance_, false);
    // The second frame runs with no finger down. Without an earlier pinch the distance is 0 and
    // both fingers are simply reported up at the centre.
    engine::AdvanceFrames(2);
}

void TeachTest::Wheel(float notches) {
    Input::AddWheel(notches);
    engine::AdvanceFrames(1);
}

int TeachTest::DrawSounds() const {
    const auto& played = engine::Audio::record();
    return static_cast<int>(std::count(played.begin(), played.end(), "play audio/draw"));
}

void TeachTest::PlayTo(int step) {
    const auto tapAll = [this](const std::string& group, size_t count) {
        // The cells are collected before the first tap, because the last paint of a step can move
        // the group to another parent while the loop runs.
        std::vector<Node*> cells = Cells(group);
        for (size_t i = 0; i < count && i < cells.size(); ++i) Tap(*cells[i]);
    };
    // Plays one step unless the script is already there or the target lies before it, so PlayTo
    // can go on from any step: at step 3, PlayTo(5) skips the first two actions and plays the next
    // two. A failed ASSERT leaves this lambda only, and the later steps are still tried.
    const auto run = [&](int reached, const auto& action) {
        if (teach_->current_teach >= reached || step < reached) return;
        action();
        ASSERT_EQ(teach_->current_teach, reached);
    };
    run(2, [&] {
        Tap(Part("UI2DManager/teach_mask/teach_1/btn_next"));
        engine::AdvanceSeconds(0.6);
    });
    run(3, [&] { Tap(*teach_->c3); });
    run(4, [&] { tapAll("z", 8); });
    // Covers the typed message and the pause after it, which end between 2.16 and 2.31 s.
    run(5, [&] { engine::AdvanceSeconds(2.4); });
    run(6, [&] {
        Tap(Part("UI2DManager/teach_mask/teach_5/btn_next"));
        engine::AdvanceSeconds(0.6);
    });
    run(7, [&] {
        Tap(*teach_->c2);
        tapAll("l_1", TeachManager::kYellowPaintsToLearn);
    });
    run(8, [&] { Tap(Part("UI2DManager/btn_gun")); });
    run(9, [&] { Tap(*Cells("l").front()); });
    run(10, [&] { Tap(Part("UI2DManager/btn_auto")); });
    run(11, [&] {
        // One list over both eyes, since the paints to learn are counted across the two groups.
        std::vector<Node*> eyes = Cells("zy");
        for (Node* cell : Cells("yy")) eyes.push_back(cell);
        for (int i = 0; i < TeachManager::kBlackPaintsToLearn; ++i) Tap(*eyes[static_cast<size_t>(i)]);
    });
}

void TeachTest::PlayToFinishPanel() {
    PlayTo(11);
    // The zoom out, the pause and the growing panel take up to 1.4 s together.
    engine::AdvanceSeconds(1.5);
}

}  // namespace teach_test
