#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/layout/Layouts.h"
#include "engine/render/OffscreenTarget.h"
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

// A returning player's home screen on the catalogue tab, in a data folder of its own: one
// frame is what the screen costs while the player looks at it.
void BM_HomeFrameCatalogueTab(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    const auto folder =
        std::filesystem::temp_directory_path() / ("pixelcolor-home-bench-" + std::to_string(::getpid()));
    engine::Paths::SetData(folder);
    engine::Paths::SetAssets(ASSETS_DIR);
    engine::Prefs::Open(folder / "prefs.db");
    RegisterBoardLayouts();
    RegisterHomeLayouts();
    RegisterMakerLayouts();
    RegisterGalleryLayouts();
    RegisterCatalogueLayouts();
    ConfigManager::InitTextureConfig();
    GameData::IintGame();
    engine::Prefs::SetInt("teach", 1);
    GameData::login_date = GameData::kSignInClosed;  // nothing pops up over the catalogue
    SDKManager::CreatePersistent();
    if (!engine::Layouts::LoadScene("layouts/home")) state.SkipWithError(engine::Layouts::lastError().c_str());
    engine::AdvanceFrames(2);
    auto target = engine::OffscreenTarget::Create();
    target->Render();  // textures and glyphs are made once, not per frame
    for (auto _ : state) {
        engine::AdvanceFrames(1);
        target->Render();
    }
    engine::FrameLoop::Reset();
    engine::Prefs::Close();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_HomeFrameCatalogueTab)->Unit(benchmark::kMillisecond);

}  // namespace
