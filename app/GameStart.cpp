#include "app/GameStart.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "app/PictureOpening.h"
#include "app/PrefsPrinter.h"
#include "app/ScriptRunner.h"
#include "engine/audio/Audio.h"
#include "engine/core/FolderLock.h"
#include "engine/core/Log.h"
#include "engine/core/MemoryPolicy.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/device/Cameras.h"
#include "engine/device/DesktopDevice.h"
#include "engine/layout/LayoutRegistry.h"
#include "engine/layout/Layouts.h"
#include "engine/platform/DesktopWindow.h"
#include "engine/platform/MainLoop.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "game/board/BoardRegistry.h"
#include "game/board/UI2DManager.h"
#include "game/catalogue/CatalogueRegistry.h"
#include "game/core/GameBoot.h"
#include "game/core/GameData.h"
#include "game/core/SceneId.h"
#include "game/gallery/GalleryRegistry.h"
#include "game/gallery/GameGlobal.h"
#include "game/home/HomeRegistry.h"
#include "game/home/LoadingManager.h"
#include "game/maker/MakerRegistry.h"
#include "game/services/SDKManager.h"
#include "game/services/ServiceMode.h"
#include "game/tutorial/TutorialRegistry.h"

namespace {

namespace fs = std::filesystem;

constexpr double kFrameSeconds = 1.0 / 60;

// The assets folder: the option, else $PIXELCOLOR_ASSETS, else found from where the program
// is: an installed game keeps them in its share folder (PIXEL_INSTALLED_ASSETS, relative to
// the program's own folder), a build tree beside or above the program.
fs::path FindAssets(const CommandLine& c, const char* argv0) {
    if (c.assetsDir) return *c.assetsDir;
    if (const char* env = std::getenv("PIXELCOLOR_ASSETS"); env && *env) return env;
    std::error_code ec;
    const fs::path exe =
        engine::Paths::ExecutableFolder().value_or(fs::weakly_canonical(fs::path(argv0), ec).parent_path());
    for (const fs::path& p : {exe / PIXEL_INSTALLED_ASSETS, exe / "assets", exe.parent_path() / "assets",
                              exe.parent_path().parent_path() / "assets"})
        if (fs::is_directory(p / "Config", ec)) return p.lexically_normal();
    return "assets";
}

void RegisterLayoutNames() {
    RegisterHomeLayouts();
    RegisterBoardLayouts();
    RegisterGalleryLayouts();
    RegisterCatalogueLayouts();
    RegisterMakerLayouts();
    RegisterTutorialLayouts();
}

void RegisterScenes() {
    auto& scenes = engine::SceneManager::Get();
    scenes.RegisterScene(kStartUpScene, [](int) { return engine::Layouts::LoadScene("layouts/loading"); });
    scenes.RegisterScene(kHomeScene, [](int) { return engine::Layouts::LoadScene("layouts/home"); });
    scenes.RegisterScene(kBoardScene, [](int) { return engine::Layouts::LoadScene("layouts/board"); });
    scenes.RegisterScene(kTeachScene, [](int) { return engine::Layouts::LoadScene("layouts/teach"); });
    // A scene that cannot be built (its reason is in the log) gives way to the home screen.
    scenes.SetFallbackScene(kHomeScene);
}

// What must exist before the first scene: the tables, the service facade and the income tick.
bool Boot(const CommandLine& c) {
    const auto mode = ServiceModeNamed(c.services);
    if (!mode) {
        std::fprintf(stderr, "--services must be desktop, native or activity\n");
        return false;
    }
    GameBoot::LoadTables();
    SDKManager::SetMode(*mode);
    SDKManager::CreatePersistent();
    GameGlobal::CreatePersistent();
    return true;
}

// A start straight on the board first does what the start-up screen would have done.
int FirstScene(const CommandLine& c, std::string& reason) {
    if (!c.open && !c.openFile) return kStartUpScene;
    LoadingManager::PrepareRun();
    if (c.open) return HandOverCataloguePicture(*c.open, reason) ? kBoardScene : -1;
    return HandOverPlayerPicture(*c.openFile, reason) ? kBoardScene : -1;
}

// The facade's node, every scene and the audio device go before the engine's own statics do,
// and the store is closed while the data folder is still this run's.
int TearDown(int code) {
    engine::FrameLoop::Reset();
    engine::Audio::Close();
    engine::Prefs::Close();
    return code;
}

// Ends a run after its last frame.
int Finish(int code) {
    // Not even the home screen could be shown: the run did not do what was asked.
    return TearDown(engine::SceneManager::Get().stuck() ? 1 : code);
}

// Runs the script a frame at a time; with a window, each frame is also shown.
int RunScript(const std::string& file, const std::shared_ptr<engine::DesktopWindow>& window) {
    std::function<void()> show;
    if (window)
        show = [window] {
            window->PumpEvents();
            // A script keeps its own pace: a frame that drew nothing waits for nothing either.
            if (!window->Present()) engine::MainLoop::Idle(0);
        };
    auto runner = std::make_shared<ScriptRunner>(std::move(show));
    std::string error;
    if (!runner->Load(file, error)) {
        std::fprintf(stderr, "script %s\n", error.c_str());
        return Finish(2);
    }
    return engine::MainLoop::Run([runner] { return runner->Step(); },
                                 [runner] {
                                     if (runner->error().empty()) return Finish(0);
                                     std::fprintf(stderr, "script %s\n", runner->error().c_str());
                                     return Finish(2);
                                 });
}

// The game in real time: a frame per display frame, as long as the window is open.
int RunWindow(const CommandLine& c) {
    std::shared_ptr<engine::DesktopWindow> window =
        engine::DesktopWindow::Create(c.windowWidth, c.windowHeight, "像素涂色");
    if (!window) return Finish(1);
    engine::DesktopDevice::RevealFolders(true);
    if (c.script) return RunScript(*c.script, window);
    auto last = std::make_shared<Uint64>(SDL_GetPerformanceCounter());
    auto frame = [window, last] {
        if (!window->PumpEvents() || engine::MainLoop::QuitRequested()) return false;
        const Uint64 now = SDL_GetPerformanceCounter();
        const double dt = static_cast<double>(now - *last) / SDL_GetPerformanceFrequency();
        *last = now;
        // Game time stands still in the background; a long stall is not a leap in time.
        if (!window->inBackground()) engine::FrameLoop::Step(static_cast<float>(std::min(dt, 0.1)));
        const bool drew = window->Present();
        if (window->inBackground()) SDL_Delay(50);
        // A still screen is not drawn again: sleep until input comes or the next frame is due
        // (a drawn frame waited for the display instead).
        else if (!drew) {
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / SDL_GetPerformanceFrequency();
            engine::MainLoop::Idle(kFrameSeconds - spent);
        }
        return true;
    };
    return engine::MainLoop::Run(std::move(frame), [] { return Finish(0); });
}

int RunHeadless(const CommandLine& c) { return c.script ? RunScript(*c.script, nullptr) : Finish(0); }

// Boots and opens the first scene; the exit code when the run cannot even start.
std::optional<int> Start(const CommandLine& c) {
    if (!Boot(c)) return 2;
    std::string reason;
    const int scene = FirstScene(c, reason);
    if (scene < 0) {
        std::fprintf(stderr, "%s\n", reason.c_str());
        return 2;
    }
    if (!engine::SceneManager::Get().LoadSceneNow(scene)) {
        std::fprintf(stderr, "cannot open scene %d: %s\n", scene, engine::Layouts::lastError().c_str());
        return 1;
    }
    return std::nullopt;
}

}  // namespace

int RunGame(const CommandLine& c, const char* argv0) {
    engine::MemoryPolicy::Apply();
    const fs::path data = c.dataDir ? fs::path(*c.dataDir) : engine::Paths::DefaultData();
    if (c.printPrefs) return PrintPrefs(data);
    engine::Paths::SetAssets(FindAssets(c, argv0));
    engine::Paths::SetData(data);
    std::string taken;
    const auto lock = engine::FolderLock::Acquire(engine::Paths::Data(), taken);
    if (!lock) {
        std::fprintf(stderr, "%s\n", taken.c_str());
        return 1;
    }
    if (c.seed) engine::Random::Seed(*c.seed);
    if (c.clock) engine::WallClock::SetFixedStart(*c.clock);
    UI2DManager::developer_mode = c.developer;
    // The cameras given, else those of this machine; a headless run sees none it is not given.
    if (!c.cameras.empty()) engine::Cameras::Use(c.cameras);
    else if (!c.headless) engine::Cameras::UseCaptureDevices();
    if (!c.headless) engine::Audio::Open();

    RegisterLayoutNames();
    RegisterScenes();
    if (const auto failed = Start(c)) return TearDown(*failed);
    return c.headless ? RunHeadless(c) : RunWindow(c);
}
