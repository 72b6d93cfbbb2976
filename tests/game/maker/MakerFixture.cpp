/*
 * Builds the maker tab in a scene of its own and gives tests ways to drive it and read what it
 * shows. SetUp and TearDown put the process-wide state (game data, audio record, cameras, device
 * backend) into a known condition around each test. A test calls OpenMaker first, because Part,
 * Cell and Listed find nodes by the names and nesting it creates; GoLive and SaveOne then work the
 * panel, with frames advanced by hand instead of by a clock.
 */
#include "MakerFixture.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/device/Cameras.h"
#include "engine/layout/Layouts.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/core/GameData.h"
#include "game/core/MediaManager.h"
#include "game/home/HomeRegistry.h"
#include "game/maker/CreationFile.h"
#include "game/maker/MakerRegistry.h"

namespace maker_test {

void MakerTest::SetUp() {
    RegisterMakerLayouts();
    RegisterHomeLayouts();
    GameData::ResetForTesting();
    CreationFile::ForgetLastSave();
    engine::Audio::ClearRecord();
    device_ = &RecordingDevice::Install();
    engine::Cameras::Use({Fixture("photo.png").string()});
}

void MakerTest::TearDown() {
    // The scene goes first, while the cameras and device backend its components were built with
    // are still installed.
    engine::SceneManager::Get().Clear();
    engine::Cameras::Use({});
    // The permission is process-wide, so a test that refused it must not leave the next one
    // without a camera.
    engine::Cameras::SetPermission(true);
    engine::Device::SetBackend(nullptr);
    GameData::ResetForTesting();
}

std::filesystem::path MakerTest::Fixture(const std::string& name) {
    return std::filesystem::path(TESTS_DIR) / "game/maker/fixtures" / name;
}

ProduceScroller& MakerTest::OpenMaker() {
    auto& scenes = engine::SceneManager::Get();
    engine::Node& sound = scenes.CreateRoot("MediaManager");
    for (const char* player : {"bgm", "audio_1", "audio_2", "audio_3"}) sound.CreateChild(player);
    sound.AddComponent<MediaManager>();
    engine::Node& canvas = scenes.CreateRoot("MainSceneManager", engine::Space::UI);
    canvas.SetSize({1080, 1920});
    engine::Node* panel = engine::Layouts::Instantiate("prefabs/home/produce_panel", &canvas);
    EXPECT_NE(panel, nullptr) << engine::Layouts::lastError();
    // The home screen's question dialog, which a deletion asks first.
    engine::Node* question = engine::Layouts::Instantiate("prefabs/home/confirm_dialog", &canvas);
    EXPECT_NE(question, nullptr) << engine::Layouts::lastError();
    if (question) question->SetActive(false);
    engine::AdvanceFrames(1);
    auto* maker = panel ? panel->GetComponent<ProduceScroller>() : nullptr;
    EXPECT_NE(maker, nullptr);
    return *maker;
}

void MakerTest::Wait(double seconds) const { engine::AdvanceFrames(static_cast<int>(seconds * 60 + 0.5)); }

void MakerTest::GoLive(ProduceScroller& maker, double seconds) const {
    maker.OpenWebCam();
    Wait(seconds);
}

std::string MakerTest::SaveOne(ProduceScroller& maker) const {
    GoLive(maker);
    const size_t before = Listed().size();
    maker.CloseWebCam();
    EXPECT_EQ(Listed().size(), before + 1);
    // A new creation takes the lowest place in the list, so the last entry is the file just
    // written.
    return Listed().back();
}

std::string MakerTest::WriteCreation(const std::string& name, const engine::RgbImage& picture) const {
    const auto path = data_.path() / (name + ".png");
    EXPECT_TRUE(picture.SavePng(path));
    return path.string();
}

// Counts since the record was last cleared, in SetUp, so a test that triggers a cue more than once
// compares a count taken before with one taken after.
int MakerTest::Played(const std::string& cue) const {
    const auto& played = engine::Audio::record();
    return static_cast<int>(std::count(played.begin(), played.end(), "play audio/" + cue));
}

engine::Node* MakerTest::Cell(const std::string& name) const {
    return engine::SceneManager::Get().FindActiveBySuffix("Scroller/Content/" + name);
}

// A cell is named by what it shows: the camera entry, or a creation's file name without ".png"
// (creations are in the data folder).
std::vector<std::string> MakerTest::Listed() const {
    std::vector<const engine::Node*> cells;
    const engine::Node* content = Part("Scroller/Content");
    EXPECT_NE(content, nullptr);
    if (!content) return {};
    for (const auto& child : content->children())
        if (child->activeSelf()) cells.push_back(child.get());
    // Top first: a cell's place, not its sibling order, says where the list shows it.
    std::sort(cells.begin(), cells.end(),
              [](const engine::Node* a, const engine::Node* b) { return a->localPosition().y > b->localPosition().y; });
    std::vector<std::string> listed;
    for (const engine::Node* cell : cells)
        listed.push_back(cell->name() == "camera" ? cell->name() : (data_.path() / (cell->name() + ".png")).string());
    return listed;
}

engine::Node* Part(const std::string& path) {
    return engine::SceneManager::Get().Find("MainSceneManager/ProducePanel/" + path);
}

bool Shown(const std::string& path) {
    const engine::Node* part = Part(path);
    // A path that names no node reads as not shown, the same as a hidden one.
    return part && part->activeInHierarchy();
}

std::string Text(const std::string& path) {
    const engine::Node* part = Part(path);
    const auto* label = part ? part->GetComponent<engine::Label>() : nullptr;
    EXPECT_NE(label, nullptr) << path;
    return label ? label->text : "";
}

const engine::Sprite* PreviewSprite() {
    const engine::Node* part = Part("camPanel/show_image");
    const auto* image = part ? part->GetComponent<engine::Image>() : nullptr;
    EXPECT_NE(image, nullptr);
    return image ? image->sprite.get() : nullptr;
}

engine::RgbImage Preview() {
    const engine::Sprite* sprite = PreviewSprite();
    // A sprite or bitmap that is absent gives an empty picture, so a byte comparison fails instead
    // of the test crashing.
    if (!sprite || !sprite->bitmap()) return {};
    return engine::RgbImage::FromBitmap(*sprite->bitmap());
}

}  // namespace maker_test
