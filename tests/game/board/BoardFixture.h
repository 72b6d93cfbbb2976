#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../core/RecordingDevice.h"
#include "FakeControls.h"
#include "engine/image/Bitmap.h"
#include "engine/image/Color.h"
#include "game/board/PixelItem.h"
#include "game/board/Scene2DManager.h"
#include "support/ScopedDataDir.h"

namespace board_test {

inline const engine::Color kRed = engine::Color::FromBytes(255, 0, 0);
inline const engine::Color kGreen = engine::Color::FromBytes(0, 160, 0);
inline const engine::Color kBlue = engine::Color::FromBytes(0, 0, 255);
inline const engine::Color kYellow = engine::Color::FromBytes(255, 220, 0);
inline const engine::Color kPurple = engine::Color::FromBytes(128, 0, 128);
inline const engine::Color kClear = engine::Color::Clear();
inline const engine::Color kWhite = engine::Color::White();

// A colouring scene built the way the board layout builds it: the board with its zoom and
// board nodes and the effect pool, the sound manager, and fake controls on "UI2DManager".
// Pictures are written as player-made PNG files into the test's own data folder.
class BoardTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Pixels in the picture's pixel order: bottom row first, each row from the left.
    static engine::Bitmap Picture(int width, int height, const std::vector<engine::Color>& pixels);
    std::string SavePicture(const engine::Bitmap& picture, const std::string& file = "picture.png") const;
    Scene2DManager& OpenBoard(const std::string& fullPath);
    Scene2DManager& OpenBoard(const engine::Bitmap& picture) { return OpenBoard(SavePicture(picture)); }

    PixelItem& Cell(int x, int y) const;
    void Select(const engine::Color& c) const;
    int DrawSounds() const;
    std::string Record() const;

    test::ScopedDataDir data_;
    RecordingDevice::Log* device_ = nullptr;
    Scene2DManager* board_ = nullptr;
    FakeControls* controls_ = nullptr;
};

}  // namespace board_test
