/*
 * Prepares the stored gallery state and drives the screen for the gallery tests. The setters write
 * to the store and then restart, because GameData picks up stored values only when it loads; they
 * therefore belong before Open. The finger helpers feed the input and advance frames, so a call
 * returns after the screen has reacted.
 */
#include "GalleryFixture.h"

#include <algorithm>
#include <stdexcept>

#include "engine/input/Input.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Screen.h"
#include "engine/storage/Prefs.h"
#include "game/config/ConfigManager.h"
#include "game/core/GameData.h"
#include "game/core/StoredList.h"
#include "game/services/AndroidActivity.h"
#include "game/services/SDKManager.h"

namespace gallery_test {

void GalleryTest::SetUp() {
    HomeTest::SetUp();
    TutorialDone();
    engine::Prefs::SetInt("login_date", GameData::kSignInClosed);
    StartAsANewProcess();
}

void GalleryTest::Hang(const std::vector<int>& slots, int level) {
    // Built in three layers: -1 everywhere, 0 for the open frames of the levels reached, then the
    // given slots over the start. With nine frames to a level, level 2 opens its frames from index
    // 9. The slots must not outnumber kSlotCount, as the copy doesn't check.
    std::vector<int> show(GameData::kSlotCount, -1);
    for (int l = 0; l < level; ++l)
        for (int k = 0; k < GameData::kOpenFramesPerLevel; ++k)
            show[static_cast<size_t>(l * GameData::kFramesPerLevel + k)] = 0;
    std::copy(slots.begin(), slots.end(), show.begin());
    engine::Prefs::SetString("gallery_show", StoredList::Join(show));
    engine::Prefs::SetInt("gallery_level", level);
    StartAsANewProcess();
}

void GalleryTest::SetCoins(std::int64_t coins) {
    engine::Prefs::SetString("coin", std::to_string(coins));
    StartAsANewProcess();
}

GalleryPanel& GalleryTest::Open() {
    MainSceneManager& screen = HomeTest::Open();
    screen.RefreshBottom(1);
    engine::AdvanceSeconds(0.3);
    if (!GalleryPanel::GetInstance()) throw std::runtime_error("the gallery did not open");
    return gallery();
}

void GalleryTest::RestartServices(ServiceMode mode) {
    SDKManager::SetMode(mode);
    // The old facade is destroyed and the frame ended before a new one is created, so the two
    // don't exist side by side.
    if (engine::Node* facade = engine::SceneManager::Get().Find(AndroidActivity::RECEIVER)) facade->Destroy();
    engine::SceneManager::Get().EndOfFrame();
    SDKManager::CreatePersistent();
}

void GalleryTest::Touch(const std::string& path) {
    const engine::Rect r = engine::Screen::ScreenRect(Ui(path));
    const engine::Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
    Press(centre);
    Release(centre);
}

void GalleryTest::Press(engine::Vec2 p) {
    engine::Input::SetFinger(0, true, p);
    engine::AdvanceFrames(1);
}

void GalleryTest::Release(engine::Vec2 p) {
    engine::Input::SetFinger(0, false, p);
    engine::AdvanceFrames(1);
}

void GalleryTest::Swipe(engine::Vec2 from, engine::Vec2 to) {
    Press(from);
    // One frame with the finger down at the end point lets the screen see the movement before the
    // lift.
    engine::Input::SetFinger(0, true, to);
    engine::AdvanceFrames(1);
    Release(to);
}

void GalleryTest::Settle() { engine::AdvanceSeconds(0.8); }

std::vector<int> PicturesOfLevel(int level, size_t count) {
    std::vector<int> ids;
    // Takes the first matches in table order, so the same ids come back on every call.
    for (const Config_Texture& picture : ConfigManager::config_texture->dict)
        if (picture.level == level && ids.size() < count) ids.push_back(picture.id);
    if (ids.size() < count)
        throw std::runtime_error("the picture table has too few pictures of level " + std::to_string(level));
    return ids;
}

}  // namespace gallery_test
