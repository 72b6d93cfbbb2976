/*
 * Builds the home screen for the tests and gives them a small vocabulary for preparing progress,
 * opening the screen and reading it. Progress lives both in the static GameData and in the Prefs
 * store; helpers that imitate a new start write to the store, clear the statics and load again.
 * Preparation therefore comes first and Open last, after which nodes are looked up by path below
 * MainSceneManager.
 */
#include "HomeFixture.h"

#include <algorithm>
#include <stdexcept>

#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "engine/layout/Layouts.h"
#include "engine/resources/Resources.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/board/BoardRegistry.h"
#include "game/catalogue/CatalogueRegistry.h"
#include "game/config/ConfigManager.h"
#include "game/core/GameData.h"
#include "game/core/StoredList.h"
#include "game/gallery/GalleryRegistry.h"
#include "game/home/HomeRegistry.h"
#include "game/maker/MakerRegistry.h"
#include "game/picture/TextureItem.h"
#include "game/services/SDKManager.h"

namespace home_test {

void HomeTest::SetUp() {
    RegisterBoardLayouts();
    RegisterHomeLayouts();
    RegisterMakerLayouts();
    RegisterGalleryLayouts();
    RegisterCatalogueLayouts();
    // Statics outlive a single test, so tables, progress and the screen's two arrival flags are
    // put back to their starting values here. The data folder is a member and thus exists before
    // SetUp runs.
    ConfigManager::ResetForTesting();
    ConfigManager::InitTextureConfig();
    GameData::ResetForTesting();
    MainSceneManager::isEnter = true;
    MainSceneManager::isOpenLoginAward = true;
    engine::Audio::ClearRecord();
    device_ = &RecordingDevice::Install();
    // The mode has to be chosen before the facade is created.
    SDKManager::SetMode(ServiceMode::Desktop);
    SDKManager::CreatePersistent();
    engine::SceneManager::Get().RegisterScene(1, [](int) { return engine::Layouts::LoadScene("layouts/home"); });
}

void HomeTest::TearDown() {
    engine::Device::SetBackend(nullptr);
    GameData::ResetForTesting();
}

void HomeTest::StartAsANewProcess() {
    GameData::ResetForTesting();
    GameData::IintGame();
}

void HomeTest::FinishWhole(const Config_Texture& picture) {
    const Config_Classify* category = ConfigManager::classify->GetData(picture.classify);
    // ASSERT leaves only this helper; the calling test runs on with the failure recorded.
    ASSERT_NE(category, nullptr);
    const auto source = engine::Resources::LoadBitmap("Textures/" + category->path + picture.name);
    ASSERT_TRUE(source);
    std::string record;
    // Transparent pixels are no cells to paint, so only those with an alpha above 0 get a key, row
    // by row.
    for (int y = 0; y < source->height(); ++y)
        for (int x = 0; x < source->width(); ++x)
            if (source->GetPixel(x, y).a > 0) record += TextureItem::ProgressKey(x, y) + ":";
    engine::Prefs::SetString(picture.name, record);
    // A copy of the list in memory, not of the stored one, so progress should be loaded before
    // this is called. The id is added once at most, and the restart below brings the result back
    // into GameData.
    std::vector<int> finished = GameData::finished_list;
    if (std::ranges::find(finished, picture.id) == finished.end()) finished.push_back(picture.id);
    engine::Prefs::SetString("finished_list", StoredList::Join(finished));
    StartAsANewProcess();
}

MainSceneManager& HomeTest::Open() {
    GameData::IintGame();
    // As the game does it: whatever scene was open goes, the facade stays.
    EXPECT_TRUE(engine::SceneManager::Get().LoadSceneNow(1)) << engine::Layouts::lastError();
    // One frame lets the new screen start before a test looks at it.
    engine::AdvanceFrames(1);
    EXPECT_NE(MainSceneManager::GetInstance(), nullptr);
    return home();
}

void HomeTest::TutorialDone() {
    GameData::IintGame();  // a first load erases a store without the version marker
    engine::Prefs::SetInt("teach", 1);
}

int HomeTest::HangPictureOfLevel(int level) {
    GameData::IintGame();
    // Takes the first picture of that level in table order. The load above comes first because it
    // may erase a fresh store, and the hung picture with it.
    for (const Config_Texture& picture : ConfigManager::config_texture->dict) {
        if (picture.level != level) continue;
        GameData::ChangeGalleryShow(0, picture.id);
        return picture.id;
    }
    // A function that returns a value cannot use ASSERT, so the failure is recorded and 0
    // returned.
    ADD_FAILURE() << "no picture of level " << level;
    return 0;
}

void HomeTest::LeftFor(int seconds) {
    GameData::RefreshLogoutTime();
    // LeftFor(61) sets the clock to the stored leaving time plus 61 seconds. The sum is made in
    // double, so it cannot overflow an int.
    engine::WallClock::SetFixedStart(static_cast<double>(GameData::lougout_time) + seconds);
    StartAsANewProcess();
}

engine::Node& HomeTest::Ui(const std::string& path) const {
    engine::Node* node = engine::SceneManager::Get().Find("MainSceneManager/" + path);
    // Throwing makes a misspelt path fail the test by name instead of through a null pointer.
    if (!node) throw std::runtime_error("no node MainSceneManager/" + path);
    return *node;
}

// False as well when the node itself is active but a parent is hidden.
bool HomeTest::Shown(const std::string& path) const { return Ui(path).activeInHierarchy(); }

std::string HomeTest::Text(const std::string& path) const { return Ui(path).GetComponent<engine::Label>()->text; }

// Calls the button directly, without a finger going through Input.
void HomeTest::Tap(const std::string& path) const { Ui(path).GetComponent<engine::Button>()->Click(); }

int HomeTest::Played(const std::string& cue) const {
    const auto& played = engine::Audio::record();
    return static_cast<int>(std::count(played.begin(), played.end(), "play audio/" + cue));
}

}  // namespace home_test
