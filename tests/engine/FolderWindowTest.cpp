#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/platform/FolderWindow.h"
#include "support/ScopedDataDir.h"

namespace {

// A stand-in xdg-open on the PATH writes what it was given into a named pipe, which the test
// reads to its end: the folder must arrive as one untouched argument.
class FolderWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* path = std::getenv("PATH");
        saved_path_ = path ? path : "";
        std::filesystem::create_directories(bin_);
        setenv("PATH", bin_.c_str(), 1);
    }
    void TearDown() override { setenv("PATH", saved_path_.c_str(), 1); }

    void InstallOpener() const {
        ASSERT_EQ(mkfifo(pipe_.c_str(), 0600), 0);
        const auto opener = bin_ / "xdg-open";
        std::ofstream(opener) << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << pipe_.string() << "'\n";
        std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    }
    std::string ReadPipe() const {
        std::ifstream in(pipe_);  // waits for the opener to write
        return {std::istreambuf_iterator<char>(in), {}};
    }

    test::ScopedDataDir dir_;
    std::filesystem::path bin_ = dir_.path() / "bin";
    std::filesystem::path pipe_ = dir_.path() / "opened";
    std::string saved_path_;
};

TEST_F(FolderWindowTest, TheFolderIsOneArgumentThatNoShellReads) {
    InstallOpener();
    const auto folder = dir_.path() / "a b;$(touch hacked) 'q\" `touch hacked`";
    ASSERT_TRUE(engine::FolderWindow::Open(folder));
    EXPECT_EQ(ReadPipe(), "1|" + folder.string());
    EXPECT_FALSE(std::filesystem::exists(dir_.path() / "hacked"));
    EXPECT_FALSE(std::filesystem::exists("hacked"));
}

TEST_F(FolderWindowTest, WithoutAFileManagerNothingOpens) { EXPECT_FALSE(engine::FolderWindow::Open(dir_.path())); }

}  // namespace
