#include "GalleryFixture.h"

#include <algorithm>
#include <stdexcept>

#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/layout/LayoutRegistry.h"
#include "engine/layout/Layouts.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Screen.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/board/BoardRegistry.h"
#include "game/config/ConfigManager.h"
#include "game/core/GameData.h"
#include "game/core/StoredList.h"
#include "game/gallery/GalleryRegistry.h"
#include "game/home/HomeRegistry.h"
#include "game/home/MainSceneManager.h"
#include "game/services/QoHt.h"
#include "game/services/SDKManager.h"

namespace gallery_test {

void GalleryTest::CloseHome() {
    engine::FrameLoop::Reset();
    GameData::ResetForTesting();
    SDKManager::CreatePersistent();
}

void GalleryTest::SetUp() {
    engine::LayoutRegistry::RegisterComponent<QoHt>("QoHt");
    RegisterHomeLayouts();
    RegisterBoardLayouts();
    RegisterGalleryLayouts();
    ConfigManager::ResetForTesting();
    ConfigManager::InitTextureConfig();
    GameData::ResetForTesting();
    engine::Audio::ClearRecord();
    device_ = &RecordingDevice::Install();
    SDKManager::SetMode(ServiceMode::Desktop);
    SDKManager::CreatePersistent();
    engine::Prefs::SetInt("20200309A", 0);
    engine::Prefs::SetInt("teach", 1);
    engine::Prefs::SetInt("login_date", GameData::kSignInClosed);
}

void GalleryTest::TearDown() {
    engine::Device::SetBackend(nullptr);
    GameData::ResetForTesting();
}

void GalleryTest::Hang(const std::vector<int>& slots, int level) {
    std::vector<int> show(GameData::kSlotCount, -1);
    for (int s = 0; s < GameData::kOpenFramesPerLevel * level; ++s)
        show[static_cast<size_t>(s / GameData::kOpenFramesPerLevel * GameData::kFramesPerLevel +
                                 s % GameData::kOpenFramesPerLevel)] = 0;
    std::copy(slots.begin(), slots.end(), show.begin());
    engine::Prefs::SetString("gallery_show", StoredList::Join(show));
    engine::Prefs::SetInt("gallery_level", level);
}

GalleryPanel& GalleryTest::Open() {
    GameData::IintGame();
    EXPECT_TRUE(engine::Layouts::LoadScene("layouts/home")) << engine::Layouts::lastError();
    engine::AdvanceFrames(1);
    MainSceneManager* home = MainSceneManager::GetInstance();
    if (!home) throw std::runtime_error("the home screen did not open");
    home->RefreshBottom(1);
    engine::AdvanceSeconds(0.3);
    if (!GalleryPanel::GetInstance()) throw std::runtime_error("the gallery did not open");
    return gallery();
}

engine::Node& GalleryTest::Ui(const std::string& path) const {
    engine::Node* node = engine::SceneManager::Get().Find("MainSceneManager/" + path);
    if (!node) throw std::runtime_error("no node MainSceneManager/" + path);
    return *node;
}

bool GalleryTest::Shown(const std::string& path) const { return Ui(path).activeInHierarchy(); }

std::string GalleryTest::Text(const std::string& path) const {
    auto* label = Ui(path).GetComponent<engine::Label>();
    if (!label) throw std::runtime_error(path + " is not a label");
    return label->text;
}

void GalleryTest::Tap(const std::string& path) {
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
    engine::Input::SetFinger(0, true, to);
    engine::AdvanceFrames(1);
    Release(to);
}

void GalleryTest::Settle() { engine::AdvanceSeconds(0.8); }

int GalleryTest::Played(const std::string& cue) const {
    const auto& played = engine::Audio::record();
    return static_cast<int>(std::count(played.begin(), played.end(), "play audio/" + cue));
}

std::vector<int> PicturesOfLevel(int level, size_t count) {
    std::vector<int> ids;
    for (const Config_Texture& picture : ConfigManager::config_texture->dict)
        if (picture.level == level && ids.size() < count) ids.push_back(picture.id);
    if (ids.size() < count) throw std::runtime_error("the picture table has too few pictures of level " + std::to_string(level));
    return ids;
}

}  // namespace gallery_test
