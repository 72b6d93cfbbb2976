/*
 * Checks that one call to InitTextureConfig fills the static configuration tables from the fixture
 * directory, indexes the categories by their pictures, and keeps the first data when it is called
 * again. The tables and the assets path are shared by the whole process, so the fixture redirects
 * the path, resets the tables before and after each test, and puts the path back at the end.
 */
#include "game/config/ConfigManager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace {

class ConfigManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseFixture("tables");
        ConfigManager::ResetForTesting();
    }
    void TearDown() override {
        ConfigManager::ResetForTesting();
        engine::Paths::SetAssets(saved_assets_);
    }
    static void UseFixture(const char* name) {
        engine::Paths::SetAssets(std::filesystem::path(TESTS_DIR) / "game/config/fixtures" / name);
    }

    // Read while the test object is built, which is before SetUp redirects the path, so it still
    // holds the directory that TearDown must restore.
    std::filesystem::path saved_assets_ = engine::Paths::Assets();
};

std::vector<int> CategoryOrder() {
    std::vector<int> ids;
    for (const Config_ClassifyData& entry : ConfigManager::classify_dict) ids.push_back(entry.id);
    return ids;
}

std::vector<int> PictureIds(int category) {
    std::vector<int> ids;
    // Find gives null for a category without pictures and the result is used unchecked, so pass
    // only a category that is in the index.
    for (const Config_Texture& texture : ConfigManager::classify_dict.Find(category)->GetTexture()) {
        ids.push_back(texture.id);
    }
    return ids;
}

TEST_F(ConfigManagerTest, CategoriesAreIndexedInOrderOfFirstPicture) {
    ConfigManager::InitTextureConfig();

    // The pictures name categories 3, 1, 3, 2; category 4 has none.
    EXPECT_EQ(CategoryOrder(), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(PictureIds(3), (std::vector<int>{186, 187}));
    EXPECT_EQ(ConfigManager::classify_dict.Find(4), nullptr);
    EXPECT_EQ(ConfigManager::classify->GetData(3)->path, "Expression/");
}

TEST_F(ConfigManagerTest, EveryTableIsReadFromItsOwnFile) {
    ConfigManager::InitTextureConfig();

    // The table has four categories but the index only three: a category without pictures keeps
    // its row and is left out of classify_dict.
    EXPECT_EQ(ConfigManager::classify->dict.size(), 4u);
    EXPECT_EQ(ConfigManager::config_texture->GetData(40)->name, "food_001");
    EXPECT_EQ(ConfigManager::frame_manager->GetData(1)->pos_x, -300);
    EXPECT_EQ(ConfigManager::gallery_manager->GetData(1)->price, 500);
    EXPECT_EQ(ConfigManager::level_manager->GetData(2)->price, 20000);
    EXPECT_EQ(ConfigManager::price_manager->GetData(2)->price, 300);
    EXPECT_EQ(ConfigManager::words_manager->GetData(2)->words, "这幅画真不错");
}

TEST_F(ConfigManagerTest, UnknownIdIsAbsent) {
    ConfigManager::InitTextureConfig();
    EXPECT_FALSE(ConfigManager::config_texture->JudgeHasData(2));
    EXPECT_EQ(ConfigManager::config_texture->GetData(2), nullptr);
    EXPECT_TRUE(ConfigManager::config_texture->JudgeHasData(187));
}

TEST_F(ConfigManagerTest, RepeatedIdKeepsTheFirstRowAndSaysSo) {
    engine::LogCapture log;
    ConfigManager::InitTextureConfig();
    EXPECT_EQ(ConfigManager::words_manager->GetData(1)->words, "好漂亮！");
    // Two entries remain, so the repeated row was dropped and not added beside the first.
    EXPECT_EQ(ConfigManager::words_manager->dict.size(), 2u);
    EXPECT_TRUE(log.Contains("Config_Words: repeated id 1"));
}

TEST_F(ConfigManagerTest, SecondLoadKeepsWhatTheFirstLoaded) {
    ConfigManager::InitTextureConfig();
    // The path now leads to other tables, so a reload would show as a changed order or as picture
    // 900.
    UseFixture("other");
    ConfigManager::InitTextureConfig();

    EXPECT_EQ(CategoryOrder(), (std::vector<int>{3, 1, 2}));
    EXPECT_FALSE(ConfigManager::config_texture->JudgeHasData(900));
}

}  // namespace
