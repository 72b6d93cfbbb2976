/*
 * Loads configuration tables from small fixture folders and checks which rows survive, in what
 * order, and what is logged about the others. UseFixture points the engine's asset path at a
 * folder, after which Load finds the table by its row type. Bad rows are dropped one by one, while
 * a table that can't be read gives an empty list. The last test covers the number parser on its
 * own.
 */
#include "game/config/ConfigLoadManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "game/config/Config_Gallery.h"
#include "game/config/Config_Texture.h"
#include "game/config/DecimalParser.h"

namespace {

using QoFramework::ConfigLoadManager;
using QoFramework::DecimalParser;

class ConfigLoadManagerTest : public ::testing::Test {
protected:
    static void UseFixture(const char* name) {
        // The asset path is shared by the whole process, so TearDown has to restore it.
        engine::Paths::SetAssets(std::filesystem::path(TESTS_DIR) / "game/config/fixtures" / name);
    }
    void TearDown() override { engine::Paths::SetAssets(saved_assets_); }

    // Initialised when the fixture is constructed, before a test can call UseFixture, so it holds
    // the path from before the change.
    std::filesystem::path saved_assets_ = engine::Paths::Assets();
};

std::vector<int> IdsOf(const std::vector<Config_Texture>& rows) {
    std::vector<int> ids;
    for (const auto& row : rows) ids.push_back(row.id);
    return ids;
}

TEST_F(ConfigLoadManagerTest, KeepsGoodRowsInFileOrderAndIgnoresEverythingElse) {
    UseFixture("rows");
    const auto rows = ConfigLoadManager::Load<Config_Texture>();

    // 3 (ilock "x") and 5 (no classify) are dropped; the misspelt and the nested elements are
    // not rows of the table at all.
    ASSERT_EQ(IdsOf(rows), (std::vector<int>{1, 2, 4, 6}));
    // Indexes count the surviving rows, not the lines of the file: rows[1] has id 2 and rows[2]
    // has id 4.
    EXPECT_EQ(rows[1].name, "animal_002");  // an attribute that is no column does not matter
    EXPECT_EQ(rows[1].ilock, 2);
    EXPECT_EQ(rows[2].name, "");  // an empty text is a valid string
    EXPECT_EQ(rows[2].level, 3);  // " +3 " reads as 3
    EXPECT_EQ(rows[2].classify, 2);
}

TEST_F(ConfigLoadManagerTest, DroppedRowIsReportedWithThreeLines) {
    UseFixture("rows");
    engine::LogCapture log;
    ConfigLoadManager::Load<Config_Texture>();

    const auto& lines = log.Lines();
    const std::string header = "--------------->Config_Texture error<---------------";
    // One header for each dropped row, 3 and 5.
    ASSERT_EQ(log.Count(header), 2);
    const auto first = std::find(lines.begin(), lines.end(), header);
    // The checks below read up to first[2], so a shorter log must stop the test here.
    ASSERT_GE(std::distance(first, lines.end()), 3);
    EXPECT_EQ(first[1], "line 7: attribute \"ilock\" = \"x\" is not a valid int");
    EXPECT_EQ(first[2], "");
    EXPECT_TRUE(log.Contains("attribute \"classify\" is missing"));
    EXPECT_FALSE(log.Contains("misspelt"));
}

TEST_F(ConfigLoadManagerTest, LongColumnsTakeSixtyFourBitsAndRefuseMore) {
    UseFixture("rows");
    const auto rows = ConfigLoadManager::Load<Config_Gallery>();
    ASSERT_EQ(rows.size(), 1u);
    // Above 2147483647, so a column read as a 32-bit int could not hold it.
    EXPECT_EQ(rows[0].price, 5000000000LL);
}

TEST_F(ConfigLoadManagerTest, UnreadableTableGivesAnEmptyListAndSaysWhich) {
    struct Case {
        const char* fixture;
        bool reported;
    };
    const std::string error = "------读取Config_Texture配置文件错误------>";
    // A table without rows is valid and logs nothing; only the broken and the absent one are
    // reported, though all three give an empty list.
    for (const Case c : {Case{"broken", true}, Case{"absent", true}, Case{"empty", false}}) {
        SCOPED_TRACE(c.fixture);
        UseFixture(c.fixture);
        engine::LogCapture log;
        EXPECT_TRUE(ConfigLoadManager::Load<Config_Texture>().empty());
        EXPECT_EQ(log.Contains(error), c.reported);
    }
}

TEST(DecimalParserTest, ReadsWholeNumbersOnlyAndWithinRange) {
    struct Case {
        const char* text;
        std::optional<int> expected;
    };
    // Blanks around the number and a single sign are accepted, but nothing may stand between sign
    // and digits or follow the digits. 2147483647 is the largest int; one more gives no value
    // instead of wrapping round to a negative one.
    for (const Case c :
         {Case{"12", 12}, Case{" -7\t", -7}, Case{"+8", 8}, Case{"x", {}}, Case{"", {}}, Case{"12abc", {}},
          Case{"1.5", {}}, Case{"+-1", {}}, Case{"- 1", {}}, Case{"2147483647", 2147483647}, Case{"2147483648", {}}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DecimalParser::Parse<int>(c.text), c.expected);
    }
}

}  // namespace
