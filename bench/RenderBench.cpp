#include <benchmark/benchmark.h>

#include "engine/core/Paths.h"
#include "engine/image/Bitmap.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace {

// A board's worth of drawing: 4096 tinted 15 x 15 squares, each with its number.
void BM_Render4096NumberedSquares(benchmark::State& state) {
    engine::FrameLoop::Reset();
    engine::Node& root = engine::SceneManager::Get().CreateRoot("Board", engine::Space::UI);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            engine::Node& cell = root.CreateChild("cell");
            cell.SetLocalPosition({-512.f + x * 16, -512.f + y * 16});
            cell.SetSize({15, 15});
            auto& square = cell.AddComponent<engine::Image>();
            square.color = engine::Color{x / 64.f, y / 64.f, 0.5f, 0.8f};
            auto& label = cell.CreateChild("n").AddComponent<engine::Label>();
            label.text = std::to_string((x * 7 + y) % 24 + 1);
            label.fontSize = 10;
        }
    auto target = engine::OffscreenTarget::Create();
    target->Render();  // glyphs are rendered once, not per frame
    for (auto _ : state) target->Render();
    engine::FrameLoop::Reset();
}
BENCHMARK(BM_Render4096NumberedSquares)->Unit(benchmark::kMillisecond);

// The largest picture the first home frame decodes: the start-up logo, 484 x 396.
void BM_DecodeLogo(benchmark::State& state) {
    engine::Paths::SetAssets(ASSETS_DIR);
    for (auto _ : state) benchmark::DoNotOptimize(engine::Bitmap::LoadFile(engine::Paths::Assets() / "ui/logo.png"));
}
BENCHMARK(BM_DecodeLogo)->Unit(benchmark::kMillisecond);

// The largest shrink of the first home frame: the start-up logo (484 x 396) drawn at 363 x 297.
void BM_ShrinkAreaLogo(benchmark::State& state) {
    engine::Paths::SetAssets(ASSETS_DIR);
    const auto logo = engine::Bitmap::LoadFile(engine::Paths::Assets() / "ui/logo.png");
    if (!logo) return state.SkipWithError("no ui/logo.png");
    for (auto _ : state) benchmark::DoNotOptimize(logo->ShrinkAreaRgba(363, 297));
}
BENCHMARK(BM_ShrinkAreaLogo)->Unit(benchmark::kMillisecond);

}  // namespace
