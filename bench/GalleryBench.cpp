#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/layout/Layouts.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/storage/Prefs.h"
#include "game/board/BoardRegistry.h"
#include "game/catalogue/CatalogueRegistry.h"
#include "game/config/ConfigManager.h"
#include "game/core/GameData.h"
#include "game/core/StoredList.h"
#include "game/gallery/GalleryPanel.h"
#include "game/gallery/GalleryRegistry.h"
#include "game/gallery/GameGlobal.h"
#include "game/home/HomeRegistry.h"
#include "game/home/MainSceneManager.h"
#include "game/maker/MakerRegistry.h"
#include "game/services/SDKManager.h"

namespace {

// A data folder of its own with the tutorial done, the sign-in collected and the first
// page of the gallery full.
struct GalleryBench {
    GalleryBench() {
        engine::Log::SetEchoToStderr(false);
        folder = std::filesystem::temp_directory_path() / ("pixelcolor-gallery-bench-" + std::to_string(::getpid()));
        engine::Paths::SetData(folder);
        engine::Paths::SetAssets(ASSETS_DIR);
        engine::Prefs::Open(folder / "prefs.db");
        engine::Prefs::SetInt("20200309A", 0);
        engine::Prefs::SetInt("teach", 1);
        engine::Prefs::SetInt("login_date", GameData::kSignInClosed);
        std::vector<int> show(GameData::kSlotCount, -1);
        const int pictures[] = {1, 21, 41, 61, 81, 101, 121, 161, 162};
        std::copy(std::begin(pictures), std::end(pictures), show.begin());
        engine::Prefs::SetString("gallery_show", StoredList::Join(show));
        ConfigManager::InitTextureConfig();
        GameData::IintGame();
    }
    ~GalleryBench() {
        engine::FrameLoop::Reset();
        engine::Prefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::filesystem::path folder;
};

// One frame of the gallery at its busiest: nine pictures, all twenty visitors on the floor,
// every one of them typing a phrase; the frame loop and the software renderer together.
void BM_GalleryFrameFullWallTwentyTalkingVisitors(benchmark::State& state) {
    GalleryBench bench;
    RegisterBoardLayouts();
    RegisterHomeLayouts();
    RegisterMakerLayouts();
    RegisterGalleryLayouts();
    RegisterCatalogueLayouts();
    SDKManager::CreatePersistent();
    GameGlobal::CreatePersistent();
    if (!engine::Layouts::LoadScene("layouts/home")) {
        state.SkipWithError(engine::Layouts::lastError().c_str());
        return;
    }
    engine::FrameLoop::Step(1.f / 60);
    MainSceneManager::GetInstance()->RefreshBottom(1);
    engine::AdvanceSeconds(0.5);
    GalleryPanel& gallery = *GalleryPanel::GetInstance();
    auto target = engine::OffscreenTarget::Create();
    for (auto _ : state) {
        for (ManObj* man : gallery.wall_one.floor_man_list) {
            if (!man->node().activeSelf()) {
                man->node().SetActive(true);
                man->OnCreateObj();
            }
            man->Say();
        }
        engine::FrameLoop::Step(1.f / 60);
        target->Render();
    }
}
BENCHMARK(BM_GalleryFrameFullWallTwentyTalkingVisitors)->Unit(benchmark::kMillisecond);

// One payment of the income tick, with its writes to the store.
void BM_IncomeTick(benchmark::State& state) {
    GalleryBench bench;
    for (auto _ : state) GameGlobal::PayTick();
}
BENCHMARK(BM_IncomeTick)->Unit(benchmark::kMicrosecond);

// The bare store write the tick makes of the running time, for comparison.
void BM_PreferenceWriteOfTheRunningTime(benchmark::State& state) {
    GalleryBench bench;
    int second = 1700000000;
    for (auto _ : state) engine::Prefs::SetInt("lougout_time", ++second);
}
BENCHMARK(BM_PreferenceWriteOfTheRunningTime)->Unit(benchmark::kMicrosecond);

}  // namespace
