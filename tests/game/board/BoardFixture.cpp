/*
 * Builds a small board scene by hand instead of loading the board layout, and gives tests short
 * ways to act on it. SetUp registers the layouts, resets the shared game data and the sound
 * record, and installs the recording device. OpenBoard then turns a picture path into a running
 * board and stores pointers to the board and its fake controls. Cell, Select and Record go through
 * those pointers, so a test must call OpenBoard before them.
 */
#include "BoardFixture.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "game/board/BoardRegistry.h"
#include "game/board/PoolsManager.h"
#include "game/core/GameData.h"
#include "game/core/MediaManager.h"
#include "game/picture/ColorKey.h"

namespace board_test {

void BoardTest::SetUp() {
    RegisterBoardLayouts();
    GameData::ResetForTesting();
    engine::Audio::ClearRecord();
    device_ = &RecordingDevice::Install();
}

void BoardTest::TearDown() {
    engine::Device::SetBackend(nullptr);
    GameData::ResetForTesting();
}

engine::Bitmap BoardTest::Picture(int width, int height, const std::vector<engine::Color>& pixels) {
    engine::Bitmap picture(width, height);
    picture.SetPixels(pixels);
    return picture;
}

std::string BoardTest::SavePicture(const engine::Bitmap& picture, const std::string& file) const {
    const auto path = data_.path() / file;
    EXPECT_TRUE(picture.SavePng(path));
    return path.string();
}

Scene2DManager& BoardTest::OpenBoard(const std::string& fullPath) {
    GameData::texture_path = fullPath;
    GameData::texture_name.reset();
    // Only an id of 0 is replaced: a test that sets 7 before opening keeps 7.
    if (GameData::texture_id == 0) GameData::texture_id = -1;

    auto& scenes = engine::SceneManager::Get();
    engine::Node& root = scenes.CreateRoot("Board", engine::Space::World);
    root.CreateChild("ScaleCanvas").CreateChild("Canvas");
    root.CreateChild("Pools").AddComponent<PoolsManager>();
    engine::Node& sound = scenes.CreateRoot("MediaManager");
    for (const char* player : {"bgm", "audio_1", "audio_2", "audio_3"}) sound.CreateChild(player);
    sound.AddComponent<MediaManager>();
    controls_ = &scenes.CreateRoot("UI2DManager", engine::Space::UI).AddComponent<FakeControls>();
    board_ = &root.AddComponent<Scene2DManager>();
    engine::AdvanceFrames(1);
    return *board_;
}

PixelItem& BoardTest::Cell(int x, int y) const {
    // The dictionary hands back a pointer to its stored PixelItem pointer, hence the double
    // dereference below.
    PixelItem* const* cell = board_->pixel_dict.Find(Scene2DManager::CellKey(x, y));
    EXPECT_NE(cell, nullptr) << "no cell at " << x << "," << y;
    return **cell;
}

void BoardTest::Select(const engine::Color& c) const { controls_->Select(c, ColorKey::Of(c)); }

int BoardTest::DrawSounds() const {
    const auto& played = engine::Audio::record();
    return static_cast<int>(std::count(played.begin(), played.end(), "play audio/draw"));
}

std::string BoardTest::Record() const { return engine::Prefs::GetString(board_->ti->texture_name, "<none>"); }

}  // namespace board_test
