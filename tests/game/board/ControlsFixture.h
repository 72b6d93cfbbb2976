#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../core/RecordingDevice.h"
#include "engine/image/Color.h"
#include "game/board/ColorButton.h"
#include "game/board/Scene2DManager.h"
#include "game/board/UI2DManager.h"
#include "support/ScopedDataDir.h"

namespace controls_test {

// The colouring scene built from the real board layout, on a player-made picture written
// into the test's own data folder, with the service facade in desktop mode.
class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Pixels in the picture's pixel order: bottom row first, each row from the left.
    UI2DManager& Open(int width, int height, const std::vector<engine::Color>& pixels);
    // One cell of each of `count` distinct colours, in palette order.
    UI2DManager& OpenPalette(int count);
    static engine::Color PaletteColor(int i);

    Scene2DManager& board() const { return *Scene2DManager::GetInstance(); }
    UI2DManager& controls() const { return *UI2DManager::GetInstance(); }
    engine::Node& Ui(const std::string& path) const;
    bool Shown(const std::string& path) const;
    std::string Text(const std::string& path) const;
    ColorButton& Button(int page, int slot) const;
    engine::Node& Frame() const;
    void PaintCell(int x, int y) const;
    int Played(const std::string& cue) const;

    test::ScopedDataDir data_;
    RecordingDevice::Log* device_ = nullptr;
};

}  // namespace controls_test
