#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/image/Bitmap.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/resources/Resources.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "game/picture/ColorKey.h"
#include "game/picture/ShareImage.h"
#include "game/picture/TextureItem.h"
#include "game/picture/TimeLapse.h"
#include "game/picture/TimeLapseGif.h"
#include "game/picture/TimeLapsePlayer.h"

namespace {

// A finished 64 x 64 catalogue picture, recorded colour by colour as a player paints it (each
// colour's cells all over the picture, bottom row first), in a data folder of its own.
struct FinishedPicture {
    FinishedPicture() {
        engine::Log::SetEchoToStderr(false);
        folder = std::filesystem::temp_directory_path() / ("pixelcolor-timelapse-bench-" + std::to_string(::getpid()));
        engine::Paths::SetData(folder);
        engine::Paths::SetAssets(ASSETS_DIR);
        picture = engine::Resources::LoadBitmap("Textures/Landscapes/landscape_016");
        banner = ShareImage::LoadBanner();
        std::map<std::string, std::vector<std::string>> byColour;
        std::vector<std::string> colourOrder;
        for (int y = 0; y < picture->height(); ++y)
            for (int x = 0; x < picture->width(); ++x) {
                const engine::Color c = picture->GetPixel(x, y);
                if (!ColorKey::IsPaintable(c)) continue;
                auto& keys = byColour[ColorKey::Of(c)];
                if (keys.empty()) colourOrder.push_back(ColorKey::Of(c));
                keys.push_back(TextureItem::ProgressKey(x, y));
            }
        for (const std::string& colour : colourOrder)
            record.insert(record.end(), byColour[colour].begin(), byColour[colour].end());
    }
    ~FinishedPicture() {
        engine::FrameLoop::Reset();
        std::filesystem::remove_all(folder);
    }
    std::vector<engine::Color> Finished() const {
        std::vector<engine::Color> pixels = picture->Pixels();
        for (engine::Color& c : pixels)
            if (!ColorKey::IsPaintable(c)) c = engine::Color::White();
        return pixels;
    }

    std::filesystem::path folder;
    std::shared_ptr<engine::Bitmap> picture;
    std::shared_ptr<engine::Bitmap> banner;
    std::vector<std::string> record;
};

// What "分享动画" costs: the 60-frame GIF of the finished picture written to the data folder.
void BM_ShareGifFinished64(benchmark::State& state) {
    const FinishedPicture p;
    const TimeLapse lapse(*p.picture, p.record);
    const auto file = p.folder / TimeLapseGif::kFileName;
    for (auto _ : state)
        if (!TimeLapseGif::Write(lapse, p.banner.get(), file)) state.SkipWithError("the GIF was not written");
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
}
BENCHMARK(BM_ShareGifFinished64)->Unit(benchmark::kMillisecond);

// What "分享" costs, to compare with: the 512 x 768 share image made and written as a JPEG.
void BM_ShareJpegFinished64(benchmark::State& state) {
    const FinishedPicture p;
    const std::vector<engine::Color> finished = p.Finished();
    const auto file = p.folder / "share.jpg";
    for (auto _ : state) {
        const engine::Bitmap share =
            ShareImage::Make(finished, p.picture->width(), p.picture->height(), p.banner.get());
        if (!share.SaveJpg(file)) state.SkipWithError("the JPEG was not written");
    }
}
BENCHMARK(BM_ShareJpegFinished64)->Unit(benchmark::kMillisecond);

// One frame of the time-lapse on screen, drawn by the software renderer as headless shots
// are: the player paints the cells due and the 600 x 600 picture is drawn.
void BM_TimeLapseFrameOnScreen64(benchmark::State& state) {
    const FinishedPicture p;
    engine::FrameLoop::Reset();
    engine::Node& root = engine::SceneManager::Get().CreateRoot("Pop", engine::Space::UI);
    engine::Node& picture = root.CreateChild("picture");
    picture.SetSize({600, 600});
    picture.AddComponent<engine::Image>().preserveAspect = true;
    auto& player = picture.AddComponent<TimeLapsePlayer>();
    player.Play(TimeLapse(*p.picture, p.record));
    auto target = engine::OffscreenTarget::Create();
    target->Render();
    for (auto _ : state) {
        if (!player.playing()) {
            state.PauseTiming();
            player.Replay();
            state.ResumeTiming();
        }
        engine::AdvanceFrames(1);
        target->Render();
    }
}
BENCHMARK(BM_TimeLapseFrameOnScreen64)->Unit(benchmark::kMillisecond);

}  // namespace
