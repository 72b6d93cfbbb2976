/*
 * Opens the real board layout on a picture written to disk and gives tests access to its controls
 * by node path. SetUp prepares the shared state and the desktop services, Open saves the pixels as
 * a PNG, points the game data at it and loads the scene, and the other helpers look up nodes in
 * that scene. They find nothing until Open or OpenPalette has run.
 */
#include "ControlsFixture.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/image/Bitmap.h"
#include "engine/layout/Layouts.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Label.h"
#include "game/board/BoardRegistry.h"
#include "game/board/PixelItem.h"
#include "game/core/GameData.h"
#include "game/services/SDKManager.h"

namespace controls_test {

void ControlsTest::SetUp() {
    RegisterBoardLayouts();
    GameData::ResetForTesting();
    engine::Audio::ClearRecord();
    device_ = &RecordingDevice::Install();
    SDKManager::SetMode(ServiceMode::Desktop);
    SDKManager::CreatePersistent();
}

void ControlsTest::TearDown() {
    engine::Device::SetBackend(nullptr);
    GameData::ResetForTesting();
    // The flag is static and outlives the scene, so a test that turns it on would otherwise change
    // the tests after it.
    UI2DManager::developer_mode = false;
}

UI2DManager& ControlsTest::Open(int width, int height, const std::vector<engine::Color>& pixels) {
    engine::Bitmap picture(width, height);
    picture.SetPixels(pixels);
    const auto file = data_.path() / "picture.png";
    EXPECT_TRUE(picture.SavePng(file));
    GameData::texture_path = file.string();
    GameData::texture_name.reset();
    if (GameData::texture_id == 0) GameData::texture_id = -1;
    EXPECT_TRUE(engine::Layouts::LoadScene("layouts/board")) << engine::Layouts::lastError();
    engine::AdvanceFrames(1);
    EXPECT_NE(UI2DManager::GetInstance(), nullptr);
    return controls();
}

// Red rises and green falls with the index, so each index gives its own colour: 0 is 10, 200, 90
// and 10 is 20, 190, 90. Both bytes stay in range up to index 200.
engine::Color ControlsTest::PaletteColor(int i) {
    return engine::Color::FromBytes(static_cast<std::uint8_t>(10 + i), static_cast<std::uint8_t>(200 - i), 90);
}

// The picture is one row, so the cell at x = i holds palette colour i.
UI2DManager& ControlsTest::OpenPalette(int count) {
    std::vector<engine::Color> pixels;
    for (int i = 0; i < count; ++i) pixels.push_back(PaletteColor(i));
    return Open(count, 1, pixels);
}

// A wrong path throws with its name, so callers can use the result without a check.
engine::Node& ControlsTest::Ui(const std::string& path) const {
    engine::Node* node = engine::SceneManager::Get().Find("UI2DManager/" + path);
    if (!node) throw std::runtime_error("no node UI2DManager/" + path);
    return *node;
}

// A node also counts as hidden when one of its parents is switched off.
bool ControlsTest::Shown(const std::string& path) const { return Ui(path).activeInHierarchy(); }

std::string ControlsTest::Text(const std::string& path) const { return Ui(path).GetComponent<engine::Label>()->text; }

// The selection frame goes from button to button: it is on the palette strip or on a button of a page.
engine::Node& ControlsTest::Frame() const {
    if (engine::Node* frame = Ui("down/color_scorll").Find("selected")) return *frame;
    for (int page = 1; page <= 2; ++page)
        for (int slot = 1; slot <= UI2DManager::kColorsPerPage; ++slot)
            if (engine::Node* frame = Button(page, slot).node().Find("selected")) return *frame;
    throw std::runtime_error("no selection frame on the palette");
}

// Page and slot count from 1 and name a node, not a colour: once page nodes are reused, the same
// button can hold another number.
ColorButton& ControlsTest::Button(int page, int slot) const {
    return *Ui("down/color_scorll/page_" + std::to_string(page) + "/c" + std::to_string(slot))
                .GetComponent<ColorButton>();
}

// Calls the cell's correct-paint step directly, so the selected colour does not matter here.
void ControlsTest::PaintCell(int x, int y) const {
    PixelItem* const* cell = board().pixel_dict.Find(Scene2DManager::CellKey(x, y));
    ASSERT_NE(cell, nullptr);
    (*cell)->OnDrawRight();
}

int ControlsTest::Played(const std::string& cue) const {
    const auto& played = engine::Audio::record();
    return static_cast<int>(std::count(played.begin(), played.end(), "play audio/" + cue));
}

}  // namespace controls_test
