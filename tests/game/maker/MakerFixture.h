#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../core/RecordingDevice.h"
#include "engine/image/Color.h"
#include "engine/image/RgbImage.h"
#include "engine/ui/Sprite.h"
#include "game/maker/ProduceScroller.h"
#include "support/ScopedDataDir.h"

namespace maker_test {

// The maker's node at `path` below its panel ("camPanel/btn_save"), and what it shows.
engine::Node* Part(const std::string& path);
bool Shown(const std::string& path);  // active, and its parents too
std::string Text(const std::string& path);
inline bool Live() { return Shown("camPanel/btn_save"); }  // the live controls are up
const engine::Sprite* PreviewSprite();
engine::RgbImage Preview();  // what the preview shows now

// The maker tab as the home screen holds it: the real panel layout under a canvas root,
// a sound manager beside it, a recording device, and the cameras each test chooses.
class MakerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static std::filesystem::path Fixture(const std::string& name);
    ProduceScroller& OpenMaker();  // builds the panel and makes it active
    void Wait(double seconds) const;
    // Camera entry tapped and the camera given time to show a few frames.
    void GoLive(ProduceScroller& maker, double seconds = 0.5) const;
    std::string SaveOne(ProduceScroller& maker) const;  // live, save; the new file
    std::string WriteCreation(const std::string& name, const engine::RgbImage& picture) const;

    int Played(const std::string& cue) const;
    engine::Node* Cell(const std::string& name) const;
    // What the list shows, in its order: "camera", then each creation's file.
    std::vector<std::string> Listed() const;

    test::ScopedDataDir data_;
    RecordingDevice::Log* device_ = nullptr;
};

}  // namespace maker_test
