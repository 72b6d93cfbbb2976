/*
 * Drives the home screen for tests through simulated touches. SetUp registers the layouts and both
 * scenes and puts game data, saved settings and caches into a known state; a test then calls
 * OpenHome before it looks anything up, because lookups find only active nodes. List, Row, Cell
 * and Show all reach their target through Node, by the end of its path. Tap and Drag set the
 * finger state and step the frame loop themselves. Much of what is touched here is static, so
 * TearDown puts it back for the next test.
 */
#include "HomeFixture.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/layout/LayoutRegistry.h"
#include "engine/layout/Layouts.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Screen.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/ScrollArea.h"
#include "game/board/BoardRegistry.h"
#include "game/catalogue/CatalogueRegistry.h"
#include "game/catalogue/CataloguePlace.h"
#include "game/catalogue/ClassifyScroller.h"
#include "game/catalogue/TextureCellManager.h"
#include "game/catalogue/ThumbnailCache.h"
#include "game/core/GameData.h"
#include "game/home/HomeRegistry.h"
#include "game/home/MainSceneManager.h"
#include "game/services/QoHt.h"
#include "game/services/SDKManager.h"

namespace catalogue_test {

void HomeTest::SetUp() {
    engine::LayoutRegistry::RegisterComponent<QoHt>("QoHt");
    RegisterHomeLayouts();
    RegisterBoardLayouts();  // the sound manager
    RegisterCatalogueLayouts();
    auto& scenes = engine::SceneManager::Get();
    scenes.RegisterScene(kHomeScene, [](int) { return engine::Layouts::LoadScene("layouts/home"); });
    scenes.RegisterScene(kBoardScene, [&scenes](int) {
        scenes.CreateRoot("Board");
        return true;
    });
    ConfigManager::InitTextureConfig();
    GameData::ResetForTesting();
    SDKManager::SetMode(ServiceMode::Desktop);
    SDKManager::CreatePersistent();
    GameData::IintGame();
    engine::Prefs::SetInt("teach", 1);
    // The sign-in would open over the catalogue: this run has shown it already.
    MainSceneManager::isOpenLoginAward = false;
    ThumbnailCache::Clear();
    CataloguePlace::Forget();
    // Last, so that SoundsOf counts only what the test itself causes.
    engine::Audio::ClearRecord();
}

void HomeTest::TearDown() {
    engine::FrameLoop::Reset();
    // These flags are static and outlive the fixture: without this, the false set in SetUp would
    // carry over into later tests.
    MainSceneManager::isOpenLoginAward = true;
    MainSceneManager::isEnter = true;
    GameData::ResetForTesting();
    ThumbnailCache::Clear();
    CataloguePlace::Forget();
}

MainSceneManager& HomeTest::OpenHome() {
    // EXPECT and not ASSERT, since a fatal gtest assertion can't be used in a function that
    // returns a value.
    EXPECT_TRUE(engine::SceneManager::Get().LoadSceneNow(kHomeScene)) << engine::Layouts::lastError();
    engine::AdvanceFrames(1);
    return *MainSceneManager::GetInstance();
}

engine::Node& HomeTest::Node(const std::string& pathSuffix) const {
    engine::Node* found = engine::SceneManager::Get().FindActiveBySuffix(pathSuffix);
    // Throwing ends the test with the missing path in the message, and lets callers use the
    // reference without a null check.
    if (!found) throw std::runtime_error("no active node ends with " + pathSuffix);
    return *found;
}

TextureCell& HomeTest::Cell(const std::string& picture) const {
    auto* cell = Node(picture).GetComponent<TextureCell>();
    if (!cell) throw std::runtime_error(picture + " is not a picture cell");
    return *cell;
}

TextureCell& HomeTest::Show(const Config_Texture& picture) {
    int row = 0;
    for (const Config_ClassifyData& category : ConfigManager::classify_dict) {
        const auto& pictures = category.texture_list;
        const auto found = std::find_if(pictures.begin(), pictures.end(), [&](const auto& p) { return p.id == picture.id; });
        if (found != pictures.end()) {
            // Categories are stacked in table order, so the third one has row 2 and lies at 2 *
            // kRowSize. The frame after it lets the list act on the new offset before Row looks
            // the category up among the active nodes; the sideways scroll to the picture's index
            // works the same way.
            List().SetOffset({0, row * ClassifyScroller::kRowSize});
            engine::AdvanceFrames(1);
            Row(ConfigManager::classify->GetData(category.id)->path)
                .SetOffset({static_cast<float>(found - pictures.begin()) * TextureCellManager::kCellSize, 0});
            engine::AdvanceFrames(1);
            return Cell(picture.name);
        }
        ++row;
    }
    throw std::runtime_error("no category holds " + picture.name);
}

engine::ScrollArea& HomeTest::List() const { return *Node("MainUIManager/ClassifyScroller").GetComponent<engine::ScrollArea>(); }

engine::ScrollArea& HomeTest::Row(std::string folder) const {
    // The tables' paths may end in a slash while the node's name has none: "Animals/" becomes
    // "ClassifyScroller/Content/Animals".
    if (!folder.empty() && folder.back() == '/') folder.pop_back();
    return *Node("ClassifyScroller/Content/" + folder).GetComponent<engine::ScrollArea>();
}

std::string HomeTest::FolderOf(const Config_Texture& picture) { return ConfigManager::classify->GetData(picture.classify)->path; }

void HomeTest::Tap(engine::Vec2 at) {
    // Down and up each get a frame of their own; set within one frame, the press would be
    // overwritten before a frame had run with it.
    engine::Input::SetFinger(0, true, at);
    engine::AdvanceFrames(1);
    engine::Input::SetFinger(0, false, at);
    engine::AdvanceFrames(1);
}

void HomeTest::Tap(const engine::Node& node) {
    const engine::Rect r = engine::Screen::ScreenRect(node);
    Tap({r.x + r.w / 2, r.y + r.h / 2});
}

void HomeTest::Drag(engine::Vec2 from, engine::Vec2 step, int frames, bool release) {
    engine::Input::SetFinger(0, true, from);
    engine::AdvanceFrames(1);
    for (int i = 1; i <= frames; ++i) {
        engine::Input::SetFinger(0, true, from + step * static_cast<float>(i));
        engine::AdvanceFrames(1);
    }
    // With 3 frames and a step of {0, 10} the finger is seen at 0, 10, 20 and 30 from the start,
    // then lifted at 30, so the release adds no movement. Without release it stays down, and the
    // caller has to lift it.
    if (!release) return;
    engine::Input::SetFinger(0, false, from + step * static_cast<float>(frames));
    engine::AdvanceFrames(1);
}

int HomeTest::SoundsOf(const std::string& cue) const {
    const auto& played = engine::Audio::record();
    return static_cast<int>(std::count(played.begin(), played.end(), "play audio/" + cue));
}

}  // namespace catalogue_test
