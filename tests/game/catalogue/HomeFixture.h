#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Vec2.h"
#include "game/catalogue/TextureCell.h"
#include "game/config/ConfigManager.h"
#include "support/ScopedDataDir.h"

namespace engine {
class Node;
class ScrollArea;
}  // namespace engine
class MainSceneManager;

namespace catalogue_test {

// The home screen built from its real layout and the packed tables, for a player who has
// done the tutorial, with the catalogue as a fresh run shows it. Scene 2 stands in for the
// board, so a tap that opens a picture is seen as a switch to it.
class HomeTest : public ::testing::Test {
protected:
    static constexpr int kHomeScene = 1;
    static constexpr int kBoardScene = 2;

    void SetUp() override;
    void TearDown() override;

    MainSceneManager& OpenHome();
    engine::Node& Node(const std::string& pathSuffix) const;
    TextureCell& Cell(const std::string& picture) const;
    // Scrolls the catalogue until the picture's cell is in sight.
    TextureCell& Show(const Config_Texture& picture);
    engine::ScrollArea& List() const;
    engine::ScrollArea& Row(std::string folder) const;  // "Animals/" or "Animals"

    // The first picture of the tables that `matches`, with its category folder.
    template <class Match>
    static const Config_Texture& FirstPicture(Match matches);
    static std::string FolderOf(const Config_Texture& picture);

    void Tap(engine::Vec2 at);
    void Tap(const engine::Node& node);
    // Press, move by `step` each frame for `frames` frames, release.
    void Drag(engine::Vec2 from, engine::Vec2 step, int frames, bool release = true);
    int SoundsOf(const std::string& cue) const;

    test::ScopedDataDir data_;
};

template <class Match>
const Config_Texture& HomeTest::FirstPicture(Match matches) {
    for (const Config_ClassifyData& category : ConfigManager::classify_dict)
        for (const Config_Texture& picture : category.texture_list)
            if (matches(picture)) return picture;
    ADD_FAILURE() << "the tables have no such picture";
    return ConfigManager::classify_dict.begin()->texture_list.front();
}

}  // namespace catalogue_test
