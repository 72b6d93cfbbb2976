#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Paths.h"
#include "engine/device/CameraFeed.h"
#include "engine/layout/Layouts.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/resources/Resources.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/ScrollArea.h"
#include "game/maker/CreationList.h"
#include "game/maker/MakerRegistry.h"
#include "game/maker/PhotoConversion.h"
#include "game/maker/PhotoPalette.h"
#include "game/maker/PhotoPanel.h"
#include "game/maker/ProduceScroller.h"

namespace {

namespace fs = std::filesystem;

// A webcam's 1280 x 720 frame with some detail in every channel.
engine::RgbImage CameraFrame() {
    engine::RgbImage frame(1280, 720);
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            std::uint8_t* p = frame.Pixel(x, y);
            p[0] = static_cast<std::uint8_t>(x * 7 + y);
            p[1] = static_cast<std::uint8_t>(y * 3);
            p[2] = static_cast<std::uint8_t>(x ^ y);
        }
    return frame;
}

class StillFeed : public engine::CameraFeed {
public:
    bool Start() override { return true; }
    void Stop() override {}
    std::shared_ptr<const engine::RgbImage> Frame() override { return frame; }
    std::shared_ptr<const engine::RgbImage> frame = std::make_shared<const engine::RgbImage>(CameraFrame());
};

long ResidentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// A data folder of its own and the maker's panel built from its layout.
class MakerScene {
public:
    explicit MakerScene(int creations, PhotoPalette::Mode palette = PhotoPalette::Mode::Classic) {
        folder_ = fs::temp_directory_path() / ("pixelcolor-bench-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        engine::Paths::SetData(folder_);
        engine::Paths::SetAssets(ASSETS_DIR);
        engine::Prefs::Open(folder_ / "prefs.db");
        engine::FrameLoop::Reset();
        RegisterMakerLayouts();
        std::vector<std::string> paths;
        const engine::RgbImage frame = CameraFrame();
        for (int i = 0; i < creations; ++i) {
            const auto path = folder_ / ("Photo_" + std::to_string(1000 + i) + ".png");
            PhotoConversion::DrawImage(frame, 32 + 16 * (i % 10), i % 2).SavePng(path);
            paths.push_back(path.string());
        }
        engine::Prefs::SetString(CreationList::kKey, CreationList::Format(paths));
        PhotoPalette::Store(palette);  // the reduction the panel opens with
        engine::Node& canvas = engine::SceneManager::Get().CreateRoot("MainSceneManager", engine::Space::UI);
        canvas.SetSize({1080, 1920});
        engine::Node* panel = engine::Layouts::Instantiate("prefabs/home/produce_panel", &canvas);
        engine::AdvanceFrames(1);
        maker = panel ? panel->GetComponent<ProduceScroller>() : nullptr;
    }
    ~MakerScene() {
        engine::FrameLoop::Reset();
        engine::Prefs::Close();
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    ProduceScroller* maker = nullptr;

private:
    fs::path folder_;
};

// The reference for the conversion: one plain copy of the same frame.
void BM_PlainCopyOfA1280x720Frame(benchmark::State& state) {
    const engine::RgbImage frame = CameraFrame();
    for (auto _ : state) {
        engine::RgbImage copy = frame;
        benchmark::DoNotOptimize(copy.bytes().data());
    }
}
BENCHMARK(BM_PlainCopyOfA1280x720Frame)->Unit(benchmark::kMicrosecond);

// DrawImage with its 4096 ColorReduce calls: copy, 64 x 64 sample, reduce, turn.
void BM_DrawImageOfA1280x720Frame(benchmark::State& state) {
    const engine::RgbImage frame = CameraFrame();
    for (auto _ : state) {
        engine::RgbImage picture = PhotoConversion::DrawImage(frame, 112, 0);
        benchmark::DoNotOptimize(picture.bytes().data());
    }
}
BENCHMARK(BM_DrawImageOfA1280x720Frame)->Unit(benchmark::kMicrosecond);

// The natural reduction alone chooses a palette and cleans the picture; the frame's busy
// pattern gives it as many colours to sort as a 64 x 64 picture can hold.
void BM_DrawImageNaturalOfA1280x720Frame(benchmark::State& state) {
    const engine::RgbImage frame = CameraFrame();
    for (auto _ : state) {
        engine::RgbImage picture = PhotoConversion::DrawImage(frame, 112, 0, PhotoPalette::Mode::Natural);
        benchmark::DoNotOptimize(picture.bytes().data());
    }
}
BENCHMARK(BM_DrawImageNaturalOfA1280x720Frame)->Unit(benchmark::kMicrosecond);

// One live refresh as the camera routine runs it, conversion and preview; 10 000 of them
// must leave the process no bigger (rss_growth_kB). The natural one must stay within three
// times the classic one, so the preview keeps the camera's pace.
void LiveRefresh(benchmark::State& state, PhotoPalette::Mode palette) {
    MakerScene scene(0, palette);
    if (!scene.maker) {
        state.SkipWithError("the maker did not build");
        return;
    }
    PhotoPanel& panel = scene.maker->photoPanel();
    panel.UseFeed(std::make_unique<StillFeed>());
    panel.DrawImage();
    const long before = ResidentKilobytes();
    for (auto _ : state) panel.DrawImage();
    state.counters["rss_growth_kB"] = static_cast<double>(ResidentKilobytes() - before);
}
void BM_LiveRefresh(benchmark::State& state) { LiveRefresh(state, PhotoPalette::Mode::Classic); }
void BM_LiveRefreshNatural(benchmark::State& state) { LiveRefresh(state, PhotoPalette::Mode::Natural); }
BENCHMARK(BM_LiveRefresh)->Unit(benchmark::kMicrosecond)->Iterations(10000);
BENCHMARK(BM_LiveRefreshNatural)->Unit(benchmark::kMicrosecond)->Iterations(10000);

// A frame of the creations list while it scrolls: cells are recycled and refilled with
// thumbnails, then the screen is drawn.
void BM_CreationsListFrame(benchmark::State& state) {
    MakerScene scene(30);
    engine::Node* list = scene.maker ? scene.maker->node().Find("Scroller") : nullptr;
    auto* scroll = list ? list->GetComponent<engine::ScrollArea>() : nullptr;
    if (!scroll) {
        state.SkipWithError("the maker did not build");
        return;
    }
    auto target = engine::OffscreenTarget::Create();
    target->Render();
    float offset = 0;
    for (auto _ : state) {
        offset = offset > scroll->maxOffset().y ? 0 : offset + 60;
        scroll->SetOffset({0, offset});
        engine::FrameLoop::Step(1.f / 60);
        target->Render();
    }
}
BENCHMARK(BM_CreationsListFrame)->Unit(benchmark::kMillisecond);

}  // namespace
