#include "game/home/ProgressReset.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "engine/core/Files.h"
#include "engine/core/KillPoint.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/storage/Prefs.h"
#include "game/core/GameData.h"
#include "game/core/ProgressBatch.h"
#include "game/maker/CreationFile.h"
#include "game/maker/CreationFolder.h"
#include "game/maker/CreationList.h"
#include "game/picture/ShareImage.h"
#include "game/picture/TimeLapseGif.h"

namespace fs = std::filesystem;

// The store forgets first, and the files go only once that is committed: a kill in between
// leaves files no progress names, never progress that names a deleted file.
void ProgressReset::EraseEverything() {
    const std::vector<fs::path> files = FilesToDelete();
    {
        ProgressBatch reset("reset");
        GameData::StartOver();
        if (!reset.Commit()) {
            engine::Log::Error("progress reset not stored; the player's files are kept");
            return;
        }
    }
    bool first = true;
    for (const fs::path& file : files) {
        if (!engine::Files::Exists(file)) continue;
        engine::Files::Delete(file);
        if (std::exchange(first, false)) engine::KillPoint::Reach("reset/deleted");
    }
    engine::Log::Info("progress reset");
}

std::vector<fs::path> ProgressReset::FilesToDelete() {
    const fs::path data = engine::Paths::Data();
    std::vector<fs::path> files{data / ShareImage::kFileName, data / TimeLapseGif::kFileName};
    const std::string list = engine::Prefs::GetString(CreationList::kKey);
    for (std::string_view path : CreationList::Split(list).paths)
        if (CreationFile::IsInDataFolder(std::string(path))) files.emplace_back(path);
    // A creation saved just before a kill may have missed the list; it is the player's all the same.
    for (const std::string& own : CreationFolder::OwnFiles()) files.emplace_back(own);
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());
    return files;
}
