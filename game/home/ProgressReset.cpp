#include "game/home/ProgressReset.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "game/core/GameData.h"

namespace {

bool IsPictureFile(const std::filesystem::path& file) {
    const auto ext = file.extension();
    return ext == ".png" || ext == ".jpg" || ext == ".gif";
}

}  // namespace

void ProgressReset::EraseEverything() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(engine::Paths::Data(), ec))
        if (entry.is_regular_file(ec) && IsPictureFile(entry.path())) engine::Files::Delete(entry.path());
    if (ec) engine::Log::Error("cannot list the data folder for the reset: " + ec.message());
    GameData::StartOver();
    engine::Log::Info("progress reset");
}
