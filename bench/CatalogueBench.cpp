#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/image/Bitmap.h"
#include "engine/layout/Layouts.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/resources/Resources.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/ScrollArea.h"
#include "game/board/BoardRegistry.h"
#include "game/catalogue/CataloguePlace.h"
#include "game/catalogue/CatalogueRegistry.h"
#include "game/catalogue/ClassifyScroller.h"
#include "game/catalogue/TextureCellManager.h"
#include "game/catalogue/ThumbnailCache.h"
#include "game/config/ConfigManager.h"
#include "game/core/GameData.h"
#include "game/gallery/GalleryRegistry.h"
#include "game/home/HomeRegistry.h"
#include "game/home/MainSceneManager.h"
#include "game/maker/MakerRegistry.h"
#include "game/picture/TextureItem.h"
#include "game/services/SDKManager.h"

namespace {

struct Placed {
    const Config_Texture* picture = nullptr;
    int row = 0, index = 0;  // its category's place in the list, its own in the row
};

// A data folder of its own and the home screen of a player who has done the tutorial, on
// the packed tables and pictures.
struct CatalogueBench {
    CatalogueBench() {
        engine::Log::SetEchoToStderr(false);
        folder = std::filesystem::temp_directory_path() / ("pixelcolor-catalogue-bench-" + std::to_string(::getpid()));
        engine::Paths::SetData(folder);
        engine::Paths::SetAssets(ASSETS_DIR);
        engine::Prefs::Open(folder / "prefs.db");
        RegisterHomeLayouts();
        RegisterBoardLayouts();
        RegisterCatalogueLayouts();
        RegisterMakerLayouts();
        RegisterGalleryLayouts();
        ConfigManager::InitTextureConfig();
        SDKManager::CreatePersistent();
        GameData::IintGame();
        engine::Prefs::SetInt("teach", 1);
        MainSceneManager::isOpenLoginAward = false;
    }
    ~CatalogueBench() {
        engine::FrameLoop::Reset();
        engine::Prefs::Close();
        std::filesystem::remove_all(folder);
    }

    bool OpenHome(benchmark::State& state) {
        if (!engine::Layouts::LoadScene("layouts/home")) {
            state.SkipWithError(engine::Layouts::lastError().c_str());
            return false;
        }
        engine::AdvanceFrames(1);
        return true;
    }
    static engine::ScrollArea& Scroll(const std::string& path) {
        return *engine::SceneManager::Get().FindActiveBySuffix(path)->GetComponent<engine::ScrollArea>();
    }
    static std::string Folder(const Config_Texture& picture) {
        return ConfigManager::classify->GetData(picture.classify)->path;
    }

    // The first picture of the given size, with its place in the catalogue.
    static Placed Find(int side) {
        int row = 0;
        for (const Config_ClassifyData& category : ConfigManager::classify_dict) {
            for (size_t i = 0; i < category.texture_list.size(); ++i) {
                const Config_Texture& p = category.texture_list[i];
                const auto image = engine::Resources::LoadBitmap("Textures/" + Folder(p) + p.name);
                if (image && image->width() == side && image->height() == side) return {&p, row, static_cast<int>(i)};
            }
            ++row;
        }
        return {};
    }

    // Every other visible cell painted, starting with the first or the second.
    static std::string HalfPainted(const engine::Bitmap& picture, int start) {
        std::string record;
        int n = start;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.GetPixel(x, y).a != 0 && n++ % 2 == 0) record += TextureItem::ProgressKey(x, y) + ':';
        return record;
    }

    // The first 64 x 64 picture, with two records each painting half of it: switching
    // between them makes its thumbnail stale every time.
    bool PickHalfPainted64(benchmark::State& state) {
        picked = Find(64);
        if (!picked.picture) {
            state.SkipWithError("the tables have no 64 x 64 picture");
            return false;
        }
        pickedFolder = Folder(*picked.picture);
        const auto image = engine::Resources::LoadBitmap("Textures/" + pickedFolder + picked.picture->name);
        halves[0] = HalfPainted(*image, 0);
        halves[1] = HalfPainted(*image, 1);
        return true;
    }
    void PaintTheOtherHalf() { engine::Prefs::SetString(picked.picture->name, halves[half ^= 1]); }

    std::filesystem::path folder;
    Placed picked;
    std::string pickedFolder;
    std::string halves[2];
    int half = 0;
};

// One frame while a row scrolls and a recycled cell comes into sight with a 64 x 64 picture
// half painted since its thumbnail was last built (a still frame is BM_HomeFrameCatalogueTab).
void BM_CatalogueFrameRecyclingA64CellWithNewProgress(benchmark::State& state) {
    CatalogueBench bench;
    if (!bench.PickHalfPainted64(state)) return;
    const Placed& placed = bench.picked;
    const std::string& folder = bench.pickedFolder;
    if (!bench.OpenHome(state)) return;
    CatalogueBench::Scroll("MainUIManager/ClassifyScroller").SetOffset({0, placed.row * ClassifyScroller::kRowSize});
    engine::AdvanceFrames(1);
    std::string row = folder;
    row.pop_back();
    engine::ScrollArea& scroll = CatalogueBench::Scroll("ClassifyScroller/Content/" + row);
    // Its start just inside the right edge, and just outside.
    const float inSight = placed.index * TextureCellManager::kCellSize - 1080 + 1;
    auto target = engine::OffscreenTarget::Create();
    for (auto _ : state) {
        state.PauseTiming();
        scroll.SetOffset({inSight - 2, 0});
        engine::AdvanceFrames(1);
        bench.PaintTheOtherHalf();
        target->Render();
        state.ResumeTiming();
        scroll.SetOffset({inSight, 0});
        engine::AdvanceFrames(1);
        target->Render();
    }
}
BENCHMARK(BM_CatalogueFrameRecyclingA64CellWithNewProgress)->Unit(benchmark::kMillisecond);

// One thumbnail of a 64 x 64 picture half painted, built again because its record changed.
void BM_Thumbnail64HalfPainted(benchmark::State& state) {
    CatalogueBench bench;
    if (!bench.PickHalfPainted64(state)) return;
    for (auto _ : state) {
        state.PauseTiming();
        bench.PaintTheOtherHalf();
        state.ResumeTiming();
        benchmark::DoNotOptimize(ThumbnailCache::Get(bench.pickedFolder, *bench.picked.picture));
    }
}
BENCHMARK(BM_Thumbnail64HalfPainted)->Unit(benchmark::kMicrosecond);

// Every picture of the tables as a thumbnail, from its PNG: no progress (arg 0) or half of
// each painted (arg 1).
void BM_BuildAllThumbnails(benchmark::State& state) {
    CatalogueBench bench;
    if (state.range(0) == 1)
        for (const Config_ClassifyData& category : ConfigManager::classify_dict)
            for (const Config_Texture& p : category.texture_list)
                if (const auto image = engine::Resources::LoadBitmap("Textures/" + CatalogueBench::Folder(p) + p.name))
                    engine::Prefs::SetString(p.name, CatalogueBench::HalfPainted(*image, 0));
    for (auto _ : state) {
        state.PauseTiming();
        engine::Resources::ClearCache();
        ThumbnailCache::Clear();
        state.ResumeTiming();
        for (const Config_ClassifyData& category : ConfigManager::classify_dict)
            for (const Config_Texture& p : category.texture_list)
                benchmark::DoNotOptimize(ThumbnailCache::Get(CatalogueBench::Folder(p), p));
    }
}
BENCHMARK(BM_BuildAllThumbnails)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same pictures' PNGs decoded alone: what building the thumbnails is measured against.
void BM_DecodeAllPictures(benchmark::State& state) {
    CatalogueBench bench;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Resources::ClearCache();
        state.ResumeTiming();
        for (const Config_ClassifyData& category : ConfigManager::classify_dict)
            for (const Config_Texture& p : category.texture_list)
                benchmark::DoNotOptimize(
                    engine::Resources::LoadBitmap("Textures/" + CatalogueBench::Folder(p) + p.name));
    }
}
BENCHMARK(BM_DecodeAllPictures)->Unit(benchmark::kMillisecond);

}  // namespace
