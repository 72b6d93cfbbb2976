/*
 * Drives the catalogue on the home screen through its node tree and a simulated finger. Lookups go
 * from the end of a node's path to the active node and then to its component. Scrolling and
 * touching only set a position, so a frame is run after each for the screen to take it up before
 * the test looks again.
 */
#include "CatalogueFixture.h"

#include <algorithm>
#include <stdexcept>

#include "engine/input/Input.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Screen.h"
#include "engine/ui/ScrollArea.h"
#include "game/catalogue/CataloguePlace.h"
#include "game/catalogue/ClassifyScroller.h"
#include "game/catalogue/TextureCellManager.h"
#include "game/catalogue/ThumbnailCache.h"

namespace catalogue_test {

void CatalogueFixture::SetUp() {
    HomeTest::SetUp();
    auto& scenes = engine::SceneManager::Get();
    // Only a root is made and success reported, which is enough for a switch to the board to go
    // through.
    scenes.RegisterScene(kBoardScene, [&scenes](int) {
        scenes.CreateRoot("Board");
        return true;
    });
    TutorialDone();
    MainSceneManager::isOpenLoginAward = false;
    // Both are static state that outlives a test, so a thumbnail or scroll place left by an
    // earlier one would show here.
    ThumbnailCache::Clear();
    CataloguePlace::Forget();
}

void CatalogueFixture::TearDown() {
    engine::FrameLoop::Reset();
    HomeTest::TearDown();
    ThumbnailCache::Clear();
    CataloguePlace::Forget();
}

// Only active nodes match, so a hidden one counts as absent. It throws because a reference cannot
// say "not found".
engine::Node& CatalogueFixture::Node(const std::string& pathSuffix) const {
    engine::Node* found = engine::SceneManager::Get().FindActiveBySuffix(pathSuffix);
    if (!found) throw std::runtime_error("no active node ends with " + pathSuffix);
    return *found;
}

TextureCell& CatalogueFixture::Cell(const std::string& picture) const {
    auto* cell = Node(picture).GetComponent<TextureCell>();
    if (!cell) throw std::runtime_error(picture + " is not a picture cell");
    return *cell;
}

// The second category's fourth picture, for example, puts the list at 1 * kRowSize and the row at
// 3 * kCellSize.
TextureCell& CatalogueFixture::Show(const Config_Texture& picture) {
    int row = 0;
    for (const Config_ClassifyData& category : ConfigManager::classify_dict) {
        const auto& pictures = category.texture_list;
        const auto found =
            std::find_if(pictures.begin(), pictures.end(), [&](const auto& p) { return p.id == picture.id; });
        if (found != pictures.end()) {
            List().SetOffset({0, row * ClassifyScroller::kRowSize});
            engine::AdvanceFrames(1);
            // The list has to be moved and a frame run first: a row out of sight may have no view
            // to look up.
            Row(ConfigManager::classify->GetData(category.id)->path)
                .SetOffset({static_cast<float>(found - pictures.begin()) * TextureCellManager::kCellSize, 0});
            engine::AdvanceFrames(1);
            return Cell(picture.name);
        }
        ++row;
    }
    throw std::runtime_error("no category holds " + picture.name);
}

engine::ScrollArea& CatalogueFixture::List() const {
    return *Node("MainUIManager/ClassifyScroller").GetComponent<engine::ScrollArea>();
}

engine::ScrollArea& CatalogueFixture::Row(std::string folder) const {
    if (!folder.empty() && folder.back() == '/') folder.pop_back();
    return *Node("ClassifyScroller/Content/" + folder).GetComponent<engine::ScrollArea>();
}

std::string CatalogueFixture::FolderOf(const Config_Texture& picture) {
    return ConfigManager::classify->GetData(picture.classify)->path;
}

void CatalogueFixture::TapAt(engine::Vec2 at) {
    engine::Input::SetFinger(0, true, at);
    engine::AdvanceFrames(1);
    engine::Input::SetFinger(0, false, at);
    engine::AdvanceFrames(1);
}

void CatalogueFixture::TapOn(const engine::Node& node) {
    const engine::Rect r = engine::Screen::ScreenRect(node);
    TapAt({r.x + r.w / 2, r.y + r.h / 2});
}

// Positions are reckoned from the start: {600, 1500} with steps of {-40, 12} for 5 frames ends at
// {400, 1560}. The release adds no movement; without it the finger stays down for the caller to
// move on.
void CatalogueFixture::Drag(engine::Vec2 from, engine::Vec2 step, int frames, bool release) {
    engine::Input::SetFinger(0, true, from);
    engine::AdvanceFrames(1);
    for (int i = 1; i <= frames; ++i) {
        engine::Input::SetFinger(0, true, from + step * static_cast<float>(i));
        engine::AdvanceFrames(1);
    }
    if (!release) return;
    engine::Input::SetFinger(0, false, from + step * static_cast<float>(frames));
    engine::AdvanceFrames(1);
}

}  // namespace catalogue_test
