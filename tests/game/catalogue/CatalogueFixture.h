#pragma once
#include <string>

#include "../home/HomeFixture.h"
#include "engine/core/Vec2.h"
#include "game/catalogue/TextureCell.h"
#include "game/config/ConfigManager.h"

namespace engine {
class ScrollArea;
}

namespace catalogue_test {

// The home screen of a player who has done the tutorial and seen this run's sign-in, with
// the catalogue as a fresh process shows it. Scene 2 stands in for the board, so a tap that
// opens a picture is seen as a switch to it. Taps and drags go through the pointer.
class CatalogueFixture : public home_test::HomeTest {
protected:
    static constexpr int kHomeScene = 1;
    static constexpr int kBoardScene = 2;

    void SetUp() override;
    void TearDown() override;

    MainSceneManager& OpenHome() { return Open(); }
    engine::Node& Node(const std::string& pathSuffix) const;
    TextureCell& Cell(const std::string& picture) const;
    // Scrolls the catalogue until the picture's cell is in sight.
    TextureCell& Show(const Config_Texture& picture);
    engine::ScrollArea& List() const;
    engine::ScrollArea& Row(std::string folder) const;  // "Animals/" or "Animals"

    // The first picture of the tables that `matches`.
    template <class Match>
    static const Config_Texture& FirstPicture(Match matches);
    static std::string FolderOf(const Config_Texture& picture);

    void TapAt(engine::Vec2 at);
    void TapOn(const engine::Node& node);
    // Press, move by `step` each frame for `frames` frames, release.
    void Drag(engine::Vec2 from, engine::Vec2 step, int frames, bool release = true);
};

template <class Match>
const Config_Texture& CatalogueFixture::FirstPicture(Match matches) {
    for (const Config_ClassifyData& category : ConfigManager::classify_dict)
        for (const Config_Texture& picture : category.texture_list)
            if (matches(picture)) return picture;
    ADD_FAILURE() << "the tables have no such picture";
    return ConfigManager::classify_dict.begin()->texture_list.front();
}

}  // namespace catalogue_test
