#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../home/HomeFixture.h"
#include "engine/core/Vec2.h"
#include "game/gallery/GalleryPanel.h"
#include "game/services/ServiceMode.h"

namespace gallery_test {

// The home screen's gallery tab over a store that has done the tutorial and collected the
// sign-in, so nothing opens over the gallery by itself.
class GalleryTest : public home_test::HomeTest {
protected:
    void SetUp() override;

    // Stores the first slots (the rest as a gallery of `level` levels has them) and loads
    // the progress again, as the next start would.
    void Hang(const std::vector<int>& slots, int level = 1);
    void SetCoins(std::int64_t coins);
    // Opens the home screen and its gallery tab.
    GalleryPanel& Open();
    GalleryPanel& gallery() const { return *GalleryPanel::GetInstance(); }
    // The service facade starts again in another mode (it takes its mode when it starts).
    void RestartServices(ServiceMode mode);

    // The finger on the screen: a tap on a node's centre, a press, a release, a swipe.
    void Touch(const std::string& path);
    void Press(engine::Vec2 p);
    void Release(engine::Vec2 p);
    void Swipe(engine::Vec2 from, engine::Vec2 to);
    void Settle();  // lets a page slide or a dialog's tween finish
};

// Ids of catalogue pictures of a given star level, from the shipped table.
std::vector<int> PicturesOfLevel(int level, size_t count);

}  // namespace gallery_test
