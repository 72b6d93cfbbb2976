/*
 * Gives a test its own temporary folder and points the engine's global state at it, closing the
 * preference store and the log before the folder is deleted.
 */
#include "support/ScopedDataDir.h"

#include <unistd.h>

#include <atomic>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/scene/FrameLoop.h"
#include "engine/storage/Prefs.h"

namespace test {

ScopedDataDir::ScopedDataDir() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("pixelcolor-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Process ids get reused, so a folder left behind by an earlier run may already have this
    // name.
    std::filesystem::remove_all(path_);
    engine::Log::SetEchoToStderr(false);
    engine::Paths::SetData(path_);
    engine::Paths::SetAssets(ASSETS_DIR);
    engine::Resources::ClearCache();
    engine::Prefs::Open(prefsFile());
    engine::FrameLoop::Reset();
    engine::Time::Reset();
    engine::WallClock::SetFixedStart(1'700'000'000);
    engine::Random::Seed(1);
}

ScopedDataDir::~ScopedDataDir() {
    engine::FrameLoop::Reset();
    engine::Prefs::Close();
    engine::Log::CloseFile();
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

}  // namespace test
