/*
 * Checks the stored text of the creations list and the file names that go into it. Split and
 * Format turn text into paths and back; CreationFile makes a name from the clock, derives the cell
 * name and title from it, and decides by its path whether an entry may count as a creation. The
 * last save is remembered between calls, so the naming test clears it first.
 */
#include "game/maker/CreationList.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Paths.h"
#include "engine/core/Time.h"
#include "game/maker/CreationFile.h"
#include "support/ScopedDataDir.h"

namespace {

using Paths = std::vector<std::string>;

// Split hands out views into the text, so they are copied into strings that can outlive it.
Paths Parse(std::string_view text) {
    const auto part = CreationList::Split(text);
    return {part.paths.begin(), part.paths.end()};
}

TEST(CreationListTest, TheTextReadsAsThePathsBeforeEachSemicolon) {
    const struct {
        const char* text;
        Paths paths;
    } cases[] = {
        {"A;B;", {"A", "B"}}, {"A;;B;", {"A", "B"}}, {"A;B", {"A"}}, {"", {}}, {";", {}}, {"A", {}}, {";;A;", {"A"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Parse(c.text), c.paths) << "text '" << c.text << "'";
    // Read in part: the first pieces, and the text after them kept whole.
    const auto part = CreationList::Split("A;;B;C;D", 2);
    EXPECT_EQ(part.paths, (std::vector<std::string_view>{"A", "B"}));
    // Empty pieces do not count towards the limit of 2. A and B end with the semicolon at index 4,
    // so rest is 5.
    EXPECT_EQ(std::string_view("A;;B;C;D").substr(part.rest), "C;D");
    EXPECT_EQ(CreationList::Format({"A", "B"}), "A;B;");
    EXPECT_EQ(CreationList::Format({}), "");
}

TEST(CreationListTest, AFileIsNamedAfterTheLocalTimeAndASecondSaveInTheSameMillisecondCountsOn) {
    test::ScopedDataDir data;
    CreationFile::ForgetLastSave();
    // Names and titles use local time, so the zone is pinned for the expected texts to hold on any
    // machine.
    setenv("TZ", "UTC", 1);
    tzset();
    engine::WallClock::SetFixedStart(1583777142.117);  // 2020-03-09 18:05:42.117 UTC
    const auto first = CreationFile::NewPath({});
    EXPECT_EQ(first, engine::Paths::Data() / "Photo_2020-03-09-18-05-42-117.png");
    std::ofstream(first) << "taken";
    EXPECT_EQ(CreationFile::NewPath({first.string()}).filename(), "Photo_2020-03-09-18-05-42-117 2.png");
    // Neither the disk nor the empty list knows of " 2", yet the count goes on to 3 from the last
    // name given out.
    EXPECT_EQ(CreationFile::NewPath({}).filename(), "Photo_2020-03-09-18-05-42-117 3.png");
    // Another run at the same time (a fixed clock, a clock set back) never writes over a file.
    CreationFile::ForgetLastSave();
    // With that memory gone, the file written above still bars the plain name, and " 2" was never
    // written, so it is free again.
    EXPECT_EQ(CreationFile::NewPath({}).filename(), "Photo_2020-03-09-18-05-42-117 2.png");
    EXPECT_EQ(CreationFile::CellName(first.string()), "Photo_2020-03-09-18-05-42-117");
    EXPECT_EQ(CreationFile::Title(first.string()), "3月9日 18:05");
    unsetenv("TZ");
    tzset();
}

TEST(CreationListTest, OnlyAPngDirectlyInTheDataFolderCountsAsACreation) {
    test::ScopedDataDir data;
    const std::string folder = engine::Paths::Data().string();
    const struct {
        std::string path;
        bool creation;
    } cases[] = {
        {folder + "/Photo_1.png", true},
        {folder + "/sub/Photo_1.png", false},
        {folder + "/../Photo_1.png", false},
        {folder + "/Photo_1.txt", false},
        {"/etc/passwd", false},
        {"Photo_1.png", false},
        {folder + "/./Photo_1.png", false},
        {folder + "/prefs.db", false},
    };
    for (const auto& c : cases) EXPECT_EQ(CreationFile::IsInDataFolder(c.path), c.creation) << c.path;
}

}  // namespace
