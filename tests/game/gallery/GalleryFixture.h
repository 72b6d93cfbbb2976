#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "game/gallery/GalleryPanel.h"
#include "../core/RecordingDevice.h"
#include "support/ScopedDataDir.h"

namespace gallery_test {

// The real home screen with its gallery tab open, over a fresh store that has done the
// tutorial and collected the sign-in, so nothing opens over the gallery by itself.
class GalleryTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Stores the slots (the rest keep the defaults) before the home screen opens.
    void Hang(const std::vector<int>& slots, int level = 1);
    // Opens the home screen and its gallery tab, loading the progress stored so far.
    GalleryPanel& Open();
    // Drops the home screen and the loaded progress, as a new process would start.
    void CloseHome();
    GalleryPanel& gallery() const { return *GalleryPanel::GetInstance(); }

    engine::Node& Ui(const std::string& path) const;  // from the home screen's root
    bool Shown(const std::string& path) const;
    std::string Text(const std::string& path) const;
    void Tap(const std::string& path);
    // Press and release on the screen, one frame apart; a drag moves in between.
    void Press(engine::Vec2 p);
    void Release(engine::Vec2 p);
    void Swipe(engine::Vec2 from, engine::Vec2 to);
    void Settle();  // lets a page slide or dialog tween finish
    int Played(const std::string& cue) const;

    test::ScopedDataDir data_;
    RecordingDevice::Log* device_ = nullptr;
};

// Ids of catalogue pictures of a given star level, from the shipped table.
std::vector<int> PicturesOfLevel(int level, size_t count);

}  // namespace gallery_test
