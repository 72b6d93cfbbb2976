#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/layout/Layouts.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/resources/Resources.h"
#include "engine/scene/FrameLoop.h"
#include "engine/storage/Prefs.h"
#include "game/board/BoardRegistry.h"
#include "game/catalogue/CatalogueRegistry.h"
#include "game/config/ConfigManager.h"
#include "game/core/GameData.h"
#include "game/gallery/GalleryRegistry.h"
#include "game/home/HomeRegistry.h"
#include "game/home/MainSceneManager.h"
#include "game/maker/MakerRegistry.h"
#include "game/services/SDKManager.h"

namespace {

// A home screen in a data folder of its own, for as long as it lives.
class HomeScreen {
public:
    // `returning`: a player past the tutorial with nothing popping up over the catalogue;
    // else a new player's first home screen, the tutorial's invitation over it.
    explicit HomeScreen(bool returning)
        : folder_(std::filesystem::temp_directory_path() / ("pixelcolor-home-bench-" + std::to_string(::getpid()))) {
        engine::Log::SetEchoToStderr(false);
        engine::Paths::SetData(folder_);
        engine::Paths::SetAssets(ASSETS_DIR);
        engine::Prefs::Open(folder_ / "prefs.db");
        RegisterBoardLayouts();
        RegisterHomeLayouts();
        RegisterMakerLayouts();
        RegisterGalleryLayouts();
        RegisterCatalogueLayouts();
        ConfigManager::InitTextureConfig();
        GameData::IintGame();
        if (returning) {
            engine::Prefs::SetInt("teach", 1);
            GameData::login_date = GameData::kSignInClosed;
        }
        SDKManager::CreatePersistent();
    }
    ~HomeScreen() {
        engine::FrameLoop::Reset();
        engine::Prefs::Close();
        std::filesystem::remove_all(folder_);
    }
    HomeScreen(const HomeScreen&) = delete;
    HomeScreen& operator=(const HomeScreen&) = delete;
    bool Load(benchmark::State& state) {
        if (engine::Layouts::LoadScene("layouts/home")) return true;
        state.SkipWithError(engine::Layouts::lastError().c_str());
        return false;
    }

private:
    std::filesystem::path folder_;
};

// A returning player's home screen on the catalogue tab: one frame is what the screen costs
// while the player looks at it.
void BM_HomeFrameCatalogueTab(benchmark::State& state) {
    HomeScreen home(true);
    if (!home.Load(state)) return;
    engine::AdvanceFrames(2);
    auto target = engine::OffscreenTarget::Create();
    target->Render();  // textures and glyphs are made once, not per frame
    for (auto _ : state) {
        engine::AdvanceFrames(1);
        target->Render();
    }
}
BENCHMARK(BM_HomeFrameCatalogueTab)->Unit(benchmark::kMillisecond);

// A new player's first home frame, as the game's start draws it: every picture decoded from
// its file, every texture and glyph made, on a screen made for it.
void BM_FirstHomeFrame(benchmark::State& state) {
    HomeScreen home(false);
    for (auto _ : state) {
        state.PauseTiming();
        engine::FrameLoop::Reset();
        engine::Resources::ClearCache();
        if (!home.Load(state)) return;
        engine::AdvanceFrames(2);
        state.ResumeTiming();
        engine::OffscreenTarget::Create()->Render();
    }
}
BENCHMARK(BM_FirstHomeFrame)->Unit(benchmark::kMillisecond);

}  // namespace
