#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/image/Bitmap.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "game/board/BoardControls.h"
#include "game/board/BoardRegistry.h"
#include "game/board/PixelItem.h"
#include "game/board/PoolsManager.h"
#include "game/board/Scene2DManager.h"
#include "game/core/GameData.h"
#include "game/picture/TextureItem.h"

namespace {

constexpr int kSide = 64;
const engine::Color kRed{1, 0, 0, 1};

// Controls that only keep the selection: the board's own work is what is measured.
class SelectionOnly : public engine::Component, public BoardControls {
public:
    std::string current_color16 = "FF0000FF";
    void init(const std::vector<engine::Color>&) override {}
    void RefreshColor(const std::string&) override {}
    void OnUseGun() override {}
    void OnUseAuto() override {}
    void HideAllButton() override {}
    void OnPassLevel(std::shared_ptr<engine::Bitmap>, bool) override {}
    const std::string& GetCurrentColor16() const override { return current_color16; }
    engine::Color GetSelectedColor() const override { return kRed; }
    bool IsDialogOpen() const override { return false; }
};

// A data folder of its own holding one all-red picture, 64 x 64 unless told, opened as a
// player-made one.
struct BoardBench {
    explicit BoardBench(int side = kSide) {
        engine::Log::SetEchoToStderr(false);
        folder = std::filesystem::temp_directory_path() / ("pixelcolor-bench-" + std::to_string(::getpid()));
        engine::Paths::SetData(folder);
        engine::Paths::SetAssets(ASSETS_DIR);
        engine::Prefs::Open(folder / "prefs.db");
        RegisterBoardLayouts();
        engine::Bitmap picture(side, side);
        picture.SetPixels(std::vector(static_cast<size_t>(side) * side, kRed));
        picturePath = (folder / "bench.png").string();
        picture.SavePng(picturePath);
        GameData::texture_path = picturePath;
        GameData::texture_name.reset();
        GameData::texture_id = -1;
    }
    ~BoardBench() {
        engine::FrameLoop::Reset();
        engine::Prefs::Close();
        std::filesystem::remove_all(folder);
    }

    // Everything of the scene but the board's construction, which runs in the next frame.
    void PrepareScene(const std::string& record) {
        engine::FrameLoop::Reset();
        engine::Prefs::SetString(picturePath, record);
        auto& scenes = engine::SceneManager::Get();
        scenes.CreateRoot("UI2DManager", engine::Space::UI).AddComponent<SelectionOnly>();
        engine::Node& root = scenes.CreateRoot("Board");
        root.CreateChild("ScaleCanvas").CreateChild("Canvas");
        root.CreateChild("Pools").AddComponent<PoolsManager>();
        root.AddComponent<Scene2DManager>();
    }
    Scene2DManager& OpenBoard(const std::string& record = "") {
        PrepareScene(record);
        engine::AdvanceFrames(1);
        return *Scene2DManager::GetInstance();
    }

    std::filesystem::path folder;
    std::string picturePath;
};

void BM_BuildBoard64(benchmark::State& state) {
    BoardBench bench;
    for (auto _ : state) {
        state.PauseTiming();
        bench.PrepareScene("");
        state.ResumeTiming();
        engine::AdvanceFrames(1);
    }
}
BENCHMARK(BM_BuildBoard64)->Unit(benchmark::kMillisecond);

void BM_FillWholeBoard64(benchmark::State& state) {
    BoardBench bench;
    for (auto _ : state) {
        state.PauseTiming();
        Scene2DManager& board = bench.OpenBoard();
        board.OnSelectGun();
        PixelItem& start = **board.pixel_dict.Find("0_0");
        state.ResumeTiming();
        start.ColorDraw();
    }
}
BENCHMARK(BM_FillWholeBoard64)->Unit(benchmark::kMillisecond);

void BM_ZoomStagePass64(benchmark::State& state) {
    BoardBench bench;
    Scene2DManager& board = bench.OpenBoard();
    bool numbers = false;
    for (auto _ : state) {
        // Alternate, so that every pass really shows or hides 4096 numbers.
        numbers = !numbers;
        board.ShowZoomStage(numbers ? ZoomStage::Numbers : ZoomStage::Plain);
    }
}
BENCHMARK(BM_ZoomStagePass64)->Unit(benchmark::kMicrosecond);

// The last 256 cells of the board are painted one per iteration, so each save writes a
// record of 3841 to 4096 keys.
void BM_CorrectPaintWithFullRecord(benchmark::State& state) {
    constexpr int kUnpainted = 256;
    std::string record;
    for (int i = 0; i < kSide * kSide - kUnpainted; ++i) record += TextureItem::ProgressKey(i % kSide, i / kSide) + ':';
    BoardBench bench;
    Scene2DManager* board = nullptr;
    int next = kSide * kSide;
    for (auto _ : state) {
        if (next == kSide * kSide) {
            state.PauseTiming();
            board = &bench.OpenBoard(record);
            next = kSide * kSide - kUnpainted;
            state.ResumeTiming();
        }
        board->pixel_list[next++]->ColorDraw();
    }
}
BENCHMARK(BM_CorrectPaintWithFullRecord)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The board zoomed in to the highlight, as a tap zooms it.
void ZoomIn(Scene2DManager& board) {
    board.scale_canvas->SetLocalScale({3, 3});
    for (ZoomStage stage : {ZoomStage::Numbers, ZoomStage::Light, ZoomStage::Highlight}) board.ShowZoomStage(stage);
}

}  // namespace

// A whole frame of the board drawn by the software renderer, as headless screenshots are.
void RenderBoard(benchmark::State& state, bool zoomedIn) {
    BoardBench bench;
    Scene2DManager& board = bench.OpenBoard();
    if (zoomedIn) ZoomIn(board);
    auto target = engine::OffscreenTarget::Create();
    target->Render();  // glyphs are drawn once, not per frame
    for (auto _ : state) target->Render();
}

void BM_RenderBoard64AtMinimumZoom(benchmark::State& state) { RenderBoard(state, false); }
BENCHMARK(BM_RenderBoard64AtMinimumZoom)->Unit(benchmark::kMillisecond);

void BM_RenderBoard64AtZoom3(benchmark::State& state) { RenderBoard(state, true); }
BENCHMARK(BM_RenderBoard64AtZoom3)->Unit(benchmark::kMillisecond);

// A whole frame of a board of side x side cells, its step and its drawing, at the minimum zoom
// (every cell on screen) and zoomed in to 3 (a few hundred on screen, whatever the side).
void BM_BoardFrame(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const bool zoomedIn = state.range(1) != 0;
    BoardBench bench(side);
    Scene2DManager& board = bench.OpenBoard();
    if (zoomedIn) ZoomIn(board);
    auto target = engine::OffscreenTarget::Create();
    target->Render();
    for (auto _ : state) {
        engine::AdvanceFrames(1);
        target->Render();
    }
    state.counters["cells"] = static_cast<double>(side) * side;
}
BENCHMARK(BM_BoardFrame)->ArgsProduct({{64, 128, 256}, {0, 1}})->Unit(benchmark::kMillisecond);

// What a still frame of the board costs in a window, which steps the game and compares the
// frame's signature but draws nothing: sixty of them are the idle CPU of a still board.
void BM_StillBoardFrame(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    BoardBench bench(side);
    Scene2DManager& board = bench.OpenBoard();
    if (state.range(1) != 0) ZoomIn(board);
    auto target = engine::OffscreenTarget::Create();
    engine::AdvanceFrames(1);
    for (auto _ : state) {
        engine::AdvanceFrames(1);
        benchmark::DoNotOptimize(target->renderer().Signature());
    }
}
BENCHMARK(BM_StillBoardFrame)->ArgsProduct({{64, 256}, {0, 1}})->Unit(benchmark::kMicrosecond);
