#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include "GalleryFixture.h"
#include "engine/core/Paths.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "game/config/ConfigManager.h"
#include "game/core/GameData.h"
#include "game/gallery/GameGlobal.h"
#include "support/AllOrNothing.h"

namespace gallery_test {
namespace {

class GameGlobalTest : public ::testing::Test {
protected:
    void SetUp() override {
        ConfigManager::ResetForTesting();
        ConfigManager::InitTextureConfig();
        GameData::ResetForTesting();
        GameData::IintGame();
    }
    void TearDown() override { GameData::ResetForTesting(); }
    static int Now() { return static_cast<int>(engine::WallClock::Now()); }
    // Hangs a picture of each of `levels` in the first slots; the gallery then earns the sum
    // of those levels' online incomes a minute, which it returns.
    static int HangLevels(const std::vector<int>& levels) {
        std::map<int, size_t> taken;
        for (size_t slot = 0; slot < levels.size(); ++slot)
            GameData::ChangeGalleryShow(static_cast<int>(slot),
                                        PicturesOfLevel(levels[slot], ++taken[levels[slot]]).back());
        return GameData::gallery_login_income();
    }
    struct IncomeCase {
        std::vector<int> levels;
        int income, perTick;
    };
    // A fresh game with the case's pictures hung and the tick started; returns the coins then.
    static std::int64_t StartTicking(const IncomeCase& c) {
        engine::FrameLoop::Reset();
        GameData::ResetForTesting();
        GameData::IintGame();
        EXPECT_EQ(HangLevels(c.levels), c.income);
        const std::int64_t start = GameData::coin;
        GameGlobal::CreatePersistent();
        return start;
    }

    test::ScopedDataDir data_;
};

TEST_F(GameGlobalTest, EachTickPaysATenthOfTheIncomePerMinute) {
    // The shipped incomes a minute by level: 10, 20, 30, 50, 80.
    const IncomeCase cases[] = {{{}, 0, 0}, {{1}, 10, 1}, {{1, 2}, 30, 3}, {{5, 2, 2}, 120, 12}};
    for (const auto& c : cases) {
        const std::int64_t start = StartTicking(c);
        engine::AdvanceSeconds(5.9);
        EXPECT_EQ(GameData::coin, start) << "the first payment comes after six seconds";
        for (int tick = 1; tick <= 10; ++tick) {
            engine::AdvanceSeconds(tick == 1 ? 0.1 : GameGlobal::kTickSeconds);
            EXPECT_EQ(GameData::coin, start + tick * c.perTick) << c.income << " a minute, tick " << tick;
        }
        EXPECT_EQ(GameData::online_income_coin(), 10 * c.perTick) << c.income << " a minute";
        EXPECT_EQ(engine::Prefs::GetString("coin"), std::to_string(GameData::coin));
    }
}

// The shipped incomes are all tens; a table whose levels earn 9 and 15 a minute shows that a
// tick pays the tenth rounded down. The assets folder is the shipped one with that table in it.
TEST_F(GameGlobalTest, ATickRoundsATenthOfTheIncomeDown) {
    namespace fs = std::filesystem;
    const fs::path assets = data_.path() / "assets";
    fs::create_directories(assets / "Config");
    for (const auto& entry : fs::directory_iterator(ASSETS_DIR))
        if (entry.path().filename() != "Config") fs::create_symlink(entry.path(), assets / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(fs::path(ASSETS_DIR) / "Config"))
        if (entry.path().filename() != "Config_Income.xml")
            fs::create_symlink(entry.path(), assets / "Config" / entry.path().filename());
    std::ofstream(assets / "Config" / "Config_Income.xml")
        << "<root><Config_Income id=\"1\" login_income=\"9\" logout_income=\"1\"/>"
           "<Config_Income id=\"2\" login_income=\"15\" logout_income=\"1\"/></root>";
    engine::Paths::SetAssets(assets);
    engine::Resources::ClearCache();

    const IncomeCase cases[] = {{{1}, 9, 0}, {{2}, 15, 1}, {{1, 2, 2}, 39, 3}};
    for (const auto& c : cases) {
        const std::int64_t start = StartTicking(c);
        engine::AdvanceSeconds(GameGlobal::kTickSeconds * 3 + 0.5);
        EXPECT_EQ(GameData::coin, start + 3 * c.perTick) << c.income << " a minute";
    }
    engine::Paths::SetAssets(ASSETS_DIR);
    engine::Resources::ClearCache();
}

TEST_F(GameGlobalTest, PaymentsFollowGameTimeAndTheRunningTimeStaysFresh) {
    ASSERT_EQ(HangLevels({5, 2}), 100);
    GameGlobal::CreatePersistent();
    // Two stretches of play with an hour in the background between: the wall clock runs on,
    // no frame runs, and the hour earns nothing.
    engine::AdvanceSeconds(3);
    engine::WallClock::SetFixedStart(engine::WallClock::Now() + 3600);
    engine::AdvanceSeconds(2.9);
    EXPECT_EQ(GameData::coin, 100) << "5.9 s of play, no tick yet";
    engine::AdvanceSeconds(0.2);
    EXPECT_EQ(GameData::coin, 110) << "one tick for six seconds of play, nothing for the hour away";
    engine::AdvanceSeconds(GameGlobal::kTickSeconds);
    EXPECT_EQ(GameData::coin, 120);
    for (int i = 0; i < 30; ++i) {
        engine::AdvanceSeconds(1);
        EXPECT_LE(Now() - engine::Prefs::GetInt("lougout_time"), GameGlobal::kTickSeconds);
    }
}

TEST_F(GameGlobalTest, ThereIsOneTickAndItOutlivesEveryScene) {
    GameGlobal& tick = GameGlobal::CreatePersistent();
    EXPECT_EQ(&GameGlobal::CreatePersistent(), &tick);
    engine::SceneManager::Get().RegisterScene(7, [](int) {
        engine::SceneManager::Get().CreateRoot("Scene7");
        return true;
    });
    ASSERT_TRUE(engine::SceneManager::Get().LoadSceneNow(7));
    EXPECT_EQ(GameGlobal::GetInstance(), &tick);
    ASSERT_EQ(HangLevels({4}), 50);
    engine::AdvanceSeconds(6);
    EXPECT_EQ(GameData::coin, 105);
}

TEST_F(GameGlobalTest, NothingIsWrittenBeforeTheProgressIsRead) {
    GameData::ResetForTesting();
    engine::Prefs::SetInt("lougout_time", 1000);
    GameGlobal::CreatePersistent();
    engine::AdvanceSeconds(6.1);
    EXPECT_EQ(engine::Prefs::GetInt("lougout_time"), 1000) << "the time away would be lost";
    EXPECT_FALSE(engine::Prefs::HasKey("coin"));
}

// The coins of a tick and the running time they were earned in go together: a failure
// between them must not drop the coins, nor count that time as offline as well.
TEST_F(GameGlobalTest, ATickIsStoredWholeOrNotAtAll) {
    engine::Prefs::SetInt("lougout_time", 1700000000);
    test::ExpectAllOrNothing(
        "income tick",
        [] {
            engine::WallClock::SetFixedStart(1700000060);
            GameData::ResetForTesting();
            GameData::IintGame();
            HangLevels({5, 2});
        },
        [] { GameGlobal::PayTick(); });
    engine::WallClock::UseSystem();
}

class GameGlobalOnGalleryTest : public GalleryTest {};

TEST_F(GameGlobalOnGalleryTest, TheGalleryShowsEachPayment) {
    Hang(PicturesOfLevel(2, 3));
    Open();
    GameGlobal::CreatePersistent();
    engine::AdvanceSeconds(GameGlobal::kTickSeconds);
    const int perTick = 3 * GameData::income_data_manager()->GetData(2)->login_income / 10;
    EXPECT_EQ(Text("GalleryPanel/coin/online/text"), std::to_string(perTick));
    EXPECT_EQ(Text("top/coin/coin_text"), std::to_string(100 + perTick));
}

}  // namespace
}  // namespace gallery_test
