// Saving a creation when the disk says no: the player hears and reads why, and the list
// gains nothing that is not whole on the disk.
#include <filesystem>

#include "MakerFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "game/maker/CreationList.h"
#include "game/maker/CreationWriter.h"
#include "support/FileSizeLimit.h"

namespace maker_test {
namespace {

namespace fs = std::filesystem;

// Looks only at names starting with "Photo_", so the store's own files do not count. The order is
// the directory's, which does not matter to a comparison with an empty list.
std::vector<std::string> FilesInData() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(engine::Paths::Data()))
        if (entry.path().filename().string().starts_with("Photo_")) names.push_back(entry.path().filename().string());
    return names;
}

class CreationSaveTest : public MakerTest {
protected:
    void TearDown() override {
        CreationWriter::UseSink({});
        MakerTest::TearDown();
    }
};

TEST_F(CreationSaveTest, AFailedSaveWarnsWithTheReasonAndAddsNothing) {
    const struct {
        const char* what;
        rlim_t fileSize;    // how far any file may grow
        std::errc refusal;  // what a stand-in disk says; no refusal: the real disk
        const char* toast;
    } cases[] = {
        {"the disk fills up during the write", 64, std::errc(), "保存失败，存储空间不足"},
        {"the disk is full", RLIM_INFINITY, std::errc::no_space_on_device, "保存失败，存储空间不足"},
        {"the folder refuses", RLIM_INFINITY, std::errc::permission_denied, "保存失败，无法写入存储"},
        {"the folder is read-only", RLIM_INFINITY, std::errc::read_only_file_system, "保存失败，无法写入存储"},
    };
    for (const auto& c : cases) {
        // The first case keeps the real writer and runs into the size limit instead. The sink
        // refers to c, so it has to be gone before the round ends.
        if (c.refusal != std::errc())
            CreationWriter::UseSink([&](const fs::path&, std::span<const std::uint8_t>, std::error_code& error) {
                error = std::make_error_code(c.refusal);
                return false;
            });
        ProduceScroller& maker = OpenMaker();
        GoLive(maker);
        // The sounds of earlier rounds are still counted, so the check compares with the number
        // from just before the save.
        const int warned = Played("warn");
        engine::LogCapture log;
        {
            // The limit holds for this one call and ends with the block, before the checks and the
            // second save need the disk.
            test::FileSizeLimit limit(c.fileSize);
            maker.CloseWebCam();
        }
        EXPECT_EQ(Played("warn"), warned + 1) << c.what;
        ASSERT_FALSE(device_->toasts.empty()) << c.what;
        EXPECT_EQ(device_->toasts.back(), c.toast) << c.what;
        EXPECT_FALSE(log.Contains("creation saved")) << c.what;
        // The "camera" cell comes first in the list, so on its own it means that there are no
        // creations.
        EXPECT_EQ(Listed(), std::vector<std::string>{"camera"}) << c.what;
        EXPECT_FALSE(engine::Prefs::HasKey(CreationList::kKey)) << c.what;
        EXPECT_EQ(FilesInData(), std::vector<std::string>{}) << c.what << ": no file, whole or partial";
        EXPECT_TRUE(Live()) << c.what << ": the picture can be saved again";

        // Once there is room the same live mode saves.
        CreationWriter::UseSink({});
        maker.CloseWebCam();
        // This has to be an ASSERT, since the next lines read the second entry.
        ASSERT_EQ(Listed().size(), 2u) << c.what;
        EXPECT_EQ(engine::Prefs::GetString(CreationList::kKey), Listed()[1] + ";");
        const std::string saved = Listed()[1];
        // The next round expects no creation, no key and no Photo_ file, so all three are cleared.
        // The key is deleted separately because HasKey would still find a list stored without
        // entries.
        maker.DeletePhoto(saved);
        engine::Prefs::DeleteKey(CreationList::kKey);
        engine::SceneManager::Get().Clear();
    }
}

}  // namespace
}  // namespace maker_test
