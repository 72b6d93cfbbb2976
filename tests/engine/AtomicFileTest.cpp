/*
 * Checks AtomicFile::Write against real files: a successful write leaves exactly the given bytes
 * under the target name, and a failed one reports its cause through the error code. In each case
 * the file named by TemporaryFor must be gone afterwards, whatever the result. A target that
 * already exists makes the write fail and keeps its old content.
 */
#include "engine/core/AtomicFile.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/FileSizeLimit.h"
#include "support/ScopedDataDir.h"

namespace {

namespace fs = std::filesystem;
using engine::AtomicFile;

std::vector<std::uint8_t> Bytes(size_t size) {
    std::vector<std::uint8_t> bytes(size);
    // Values wrap at 256 (index 37 gives 259, stored as 3); as 7 is odd, a value comes back only
    // after 256 bytes.
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
    return bytes;
}

std::vector<std::uint8_t> Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class AtomicFileTest : public ::testing::Test {
protected:
    test::ScopedDataDir data;
    const fs::path file = data.path() / "Photo_1.png";
};

TEST_F(AtomicFileTest, TheWholeFileTakesItsNameAndNoTemporaryStays) {
    // The unnamed stream closes at the end of this statement, so the stale temporary is on disk
    // before Write starts.
    std::ofstream(AtomicFile::TemporaryFor(file)) << "left by a killed save";
    std::error_code error;
    ASSERT_TRUE(AtomicFile::Write(file, Bytes(5000), error)) << error.message();
    EXPECT_EQ(Read(file), Bytes(5000));
    EXPECT_FALSE(fs::exists(AtomicFile::TemporaryFor(file)));
}

TEST_F(AtomicFileTest, AFailedWriteLeavesNoFileOfEitherName) {
    const struct {
        const char* what;
        fs::path file;
        rlim_t limit;
        std::errc error;
    } cases[] = {
        {"the disk takes only part", fs::path(), 1000, std::errc::file_too_large},
        {"no such folder", fs::path("missing/Photo_1.png"), RLIM_INFINITY, std::errc::no_such_file_or_directory},
    };
    for (const auto& c : cases) {
        const fs::path target = c.file.empty() ? file : data.path() / c.file;
        std::error_code error;
        {
            // Under the 1000-byte limit a 5000-byte write stops partway; the inner block ends the
            // limit's scope before the checks below.
            test::FileSizeLimit limit(c.limit);
            EXPECT_FALSE(AtomicFile::Write(target, Bytes(5000), error)) << c.what;
        }
        EXPECT_EQ(error, std::make_error_code(c.error)) << c.what << ": " << error.message();
        EXPECT_FALSE(fs::exists(target)) << c.what;
        EXPECT_FALSE(fs::exists(AtomicFile::TemporaryFor(target))) << c.what;
    }
}

TEST_F(AtomicFileTest, AnExistingFileIsNeverReplaced) {
    std::ofstream(file) << "another creation";
    std::error_code error;
    EXPECT_FALSE(AtomicFile::Write(file, Bytes(10), error));
    EXPECT_EQ(error, std::make_error_code(std::errc::file_exists));
    std::ifstream in(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "another creation");
    EXPECT_FALSE(fs::exists(AtomicFile::TemporaryFor(file)));
}

}  // namespace
