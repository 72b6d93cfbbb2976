#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/Paths.h"
#include "engine/image/RgbImage.h"
#include "engine/storage/Prefs.h"
#include "game/maker/CreationList.h"
#include "game/maker/CreationListReader.h"

namespace {

namespace fs = std::filesystem;

// A store whose creations list is `text`, in a folder of its own with `creations` pictures of
// the maker's naming that the list does not name (read as adopted).
class StoredList {
public:
    StoredList(const std::string& text, int creations)
        : folder_(fs::temp_directory_path() / ("pixelcolor-list-bench-" + std::to_string(::getpid()))) {
        fs::remove_all(folder_);
        engine::Paths::SetData(folder_);
        engine::Prefs::Open(folder_ / "prefs.db");
        engine::Prefs::SetString(CreationList::kKey, text);
        engine::RgbImage picture(64, 64);
        for (int i = 0; i < creations; ++i)
            picture.SavePng(folder_ / ("Photo_2023-01-01-00-00-00-" + std::to_string(100 + i) + ".png"));
    }
    ~StoredList() {
        engine::Prefs::Close();
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

private:
    fs::path folder_;
};

// What opening the maker's tab spends on a list grown by a fault to 10 MB of entries that name
// no creation: the bounded part is read, the rest kept unread.
void BM_ReadA10MegabyteCreationsList(benchmark::State& state) {
    std::string text;
    for (int i = 0; text.size() < 10'000'000; ++i) text += "/elsewhere/Photo_" + std::to_string(i) + ".png;";
    const StoredList list(text, 0);
    for (auto _ : state) {
        const auto contents = CreationListReader::Read();
        benchmark::DoNotOptimize(contents.unread.size());
    }
}
BENCHMARK(BM_ReadA10MegabyteCreationsList)->Unit(benchmark::kMillisecond);

// 100 creation files no entry names, each read as a picture before it joins the list.
void BM_ReadACreationsListAdopting100Files(benchmark::State& state) {
    const StoredList list("", 100);
    for (auto _ : state) {
        const auto contents = CreationListReader::Read();
        benchmark::DoNotOptimize(contents.shown.size());
    }
}
BENCHMARK(BM_ReadACreationsListAdopting100Files)->Unit(benchmark::kMillisecond);

}  // namespace
