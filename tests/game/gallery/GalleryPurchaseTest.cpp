#include <gtest/gtest.h>

#include <cstdlib>

#include "GalleryFixture.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/config/ConfigManager.h"
#include "game/core/GameData.h"
#include "game/gallery/GalleryFrame.h"
#include "game/home/MainSceneManager.h"
#include "game/services/SDKManager.h"
#include "support/AllOrNothing.h"
#include "support/FailingWrites.h"

namespace gallery_test {
namespace {

using GalleryPurchaseTest = GalleryTest;

TEST_F(GalleryPurchaseTest, PricesAndAmountsReadAsTheyShould) {
    const struct {
        std::int64_t amount;
        const char *frame, *amount_text;
    } cases[] = {
        {500, "500", "500"},        {99999, "99999", "99999"}, {100000, "100000", "100000"},
        {123456, "12万", "12.3万"}, {150000, "15万", "15万"},  {677000, "67万", "67.7万"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GalleryFrame::PriceText(c.amount), c.frame) << c.amount;
        EXPECT_EQ(GalleryPanel::AmountText(c.amount), c.amount_text) << c.amount;
    }
}

TEST_F(GalleryPurchaseTest, TheOnlineIncomeLabelShowsWhatTheTickPaidThisRun) {
    GalleryPanel& g = Open();
    EXPECT_EQ(Text("GalleryPanel/coin/online/text"), "0");
    for (const auto& [paid, shown] : {std::pair{99999, "99999"}, std::pair{123456, "12.3万"}}) {
        GameData::AddOnlineIncome(paid - GameData::online_income_coin());  // as the ticks would
        g.ShowOnlineIncome();
        EXPECT_EQ(Text("GalleryPanel/coin/online/text"), shown);
    }
}

TEST_F(GalleryPurchaseTest, BuyingALockedFrameCostsThePriceOfThePurchaseCount) {
    SetCoins(600);
    GalleryPanel& g = Open();
    const std::int64_t first = ConfigManager::gallery_manager->GetData(1)->price;
    ASSERT_EQ(first, 500) << "the shipped price of the first frame bought";
    Touch("GalleryPanel/wall_one/frame_4");
    Settle();
    EXPECT_TRUE(Shown("lock_panel"));
    EXPECT_EQ(Text("lock_panel/Image/Text"), "是否花费500金币解锁该画框？");
    Touch("lock_panel/Image/btn_unlock");
    Touch("lock_panel/Image/btn_unlock");  // a second tap while the result is on its way
    Settle();
    EXPECT_EQ(GameData::coin, 600 - first) << "paid once";
    EXPECT_EQ(GameData::gallery_show[3], 0);
    EXPECT_EQ(GameData::gallery_unlock_count, 2);
    EXPECT_EQ(engine::Prefs::GetInt("gallery_unlock_count"), 2);
    EXPECT_FALSE(g.wall_one.frame_list[3]->node().Find("locke")->activeSelf());
    EXPECT_EQ(Text("lock_panel/Image/Text"), "解锁成功");
    EXPECT_FALSE(Shown("lock_panel/Image/btn_unlock"));

    // The next frame costs the second row's price, which 600 - 500 coins do not reach.
    Touch("lock_panel/Image/btn_close_lock");
    Settle();
    EXPECT_FALSE(Shown("lock_panel"));
    Touch("GalleryPanel/wall_one/frame_5");
    Settle();
    EXPECT_EQ(Text("lock_panel/Image/Text"), "是否花费550金币解锁该画框？");
    Touch("lock_panel/Image/btn_unlock");
    Settle();
    EXPECT_EQ(Text("lock_panel/Image/Text"), "您的金币不足");
    EXPECT_EQ(GameData::coin, 600 - first);
    EXPECT_EQ(GameData::gallery_show[4], -1);
    EXPECT_TRUE(Shown("lock_panel")) << "the result stays until the player closes it";
}

TEST_F(GalleryPurchaseTest, RaisingTheLevelOpensThreeFramesAndAwardsItsPicture) {
    SetCoins(1000000);
    GalleryPanel& g = Open();
    g.OnRightClick();
    Settle();
    const std::int64_t price = ConfigManager::level_manager->GetData(2)->price;
    ASSERT_EQ(price, 3000) << "the shipped price of level 2";
    const std::string award = g.looks.upgrade_list[0].name;
    ASSERT_FALSE(engine::Prefs::HasKey(award));
    g.wall_two.level_up->Click();
    Settle();
    EXPECT_EQ(Text("lock_panel/Image/Text"), "是否花费3000金币升级画廊？");
    Touch("lock_panel/Image/btn_unlock");
    Touch("lock_panel/Image/btn_unlock");
    Settle();
    EXPECT_EQ(GameData::gallery_level, 2) << "raised once";
    EXPECT_EQ(GameData::coin, 1000000 - price);
    for (int s = 9; s < 18; ++s) EXPECT_EQ(GameData::gallery_show[static_cast<size_t>(s)], s < 12 ? 0 : -1) << s;
    EXPECT_FALSE(g.wall_two.unlock->activeSelf());
    EXPECT_FALSE(g.wall_two.frame_list[0]->node().Find("locke")->activeSelf()) << "the wall shows its open frames";
    EXPECT_TRUE(engine::Prefs::HasKey(award)) << "the award picture is open";
    EXPECT_EQ(Text("lock_panel/Image/Text"), "升级成功");
    EXPECT_TRUE(Shown("RewardPanel")) << "the award is presented";
    EXPECT_EQ(Text("RewardPanel/award_name"), "画作");

    // The next page's button now works.
    Touch("lock_panel/Image/btn_close_lock");
    Touch("RewardPanel/btn_close_reward");
    Settle();
    g.OnRightClick();
    Settle();
    EXPECT_TRUE(g.wall_one.level_up->interactable());
}

TEST_F(GalleryPurchaseTest, ALevelAwardKeepsWhatWasPaintedOfItsPicture) {
    SetCoins(1000000);
    GalleryPanel& g = Open();
    const std::string award = g.looks.upgrade_list[0].name;
    engine::Prefs::SetString(award, "3,4:");
    g.OnRightClick();
    Settle();
    g.OnUnlockWall();
    g.OnUnlockFrame();
    Settle();
    EXPECT_EQ(engine::Prefs::GetString(award), "3,4:");
}

TEST_F(GalleryPurchaseTest, TheFreeCoinOfferIsADayOfOnlineIncome) {
    const struct {
        std::vector<int> hung;
        const char* amount;
        std::int64_t paid;
    } cases[] = {
        {{}, "0", 0},
        {PicturesOfLevel(5, 3), "34.5万", 3 * 80 * 1440},
    };
    for (const auto& c : cases) {
        Hang(c.hung);
        SetCoins(0);
        GalleryPanel& g = Open();
        g.ShowCoinPanel();
        Settle();
        EXPECT_EQ(Text("coin_panel/Image/Text"), std::string("播放一段视频获取") + c.amount + "金币(24小时在线收益)。");
        Touch("coin_panel/Image/btn_get");
        Settle();
        EXPECT_FALSE(Shown("coin_panel"));
        EXPECT_EQ(GameData::coin, c.paid);
        EXPECT_TRUE(Shown("RewardPanel"));
    }
}

TEST_F(GalleryPurchaseTest, AFailedVideoPaysNothingAndLeavesTheOfferOpen) {
    ::setenv("QOPLAY_ACTIVITY_VIDEO", "failed", 1);
    RestartServices(ServiceMode::Activity);
    Hang(PicturesOfLevel(1, 3));
    SetCoins(100);
    GalleryPanel& g = Open();
    g.ShowCoinPanel();
    Settle();
    Touch("coin_panel/Image/btn_get");
    Settle();
    ::unsetenv("QOPLAY_ACTIVITY_VIDEO");
    EXPECT_EQ(device_->toasts, std::vector<std::string>{"获取失败!"});
    EXPECT_EQ(GameData::coin, 100);
    EXPECT_TRUE(Shown("coin_panel"));
    EXPECT_FALSE(Shown("RewardPanel"));
}

TEST_F(GalleryPurchaseTest, VisitorsAreCountedByTheLevelsOfTheHungPictures) {
    // Nine pictures whose levels add up to 20: 3 + 3 + 3 + 3 + 2 + 2 + 2 + 1 + 1.
    std::vector<int> hung = PicturesOfLevel(3, 4);
    for (int id : PicturesOfLevel(2, 3)) hung.push_back(id);
    for (int id : PicturesOfLevel(1, 2)) hung.push_back(id);
    int levels = 0;
    for (int id : hung) levels += ConfigManager::config_texture->GetData(id)->level;
    ASSERT_EQ(levels, 20);
    Hang(hung);
    GalleryPanel& g = Open();
    int low = 1000, high = 0;
    for (int i = 0; i < 300; ++i) {
        g.ShowViewerCount();
        const std::string text = Text("GalleryPanel/coin/veiwer/text");
        ASSERT_EQ(text.substr(text.size() - 3), "人");
        const int count = std::stoi(text);
        low = std::min(low, count);
        high = std::max(high, count);
    }
    EXPECT_GE(low, 60);
    EXPECT_LE(high, 140);
    EXPECT_LT(low, high) << "drawn anew at every call";
}

TEST_F(GalleryPurchaseTest, VisitorsComeInNumberWithThePicturesOnTheWall) {
    const struct {
        int hung;
        int min, max;  // of 20 visitors, over many walls: 0 always, 9 in 100, 89 in 100
    } cases[] = {{0, 0, 0}, {1, 0, 8}, {9, 12, 20}};
    for (const auto& c : cases) {
        std::vector<int> slots(9, 0);
        const auto ids = PicturesOfLevel(1, 9);
        for (int k = 0; k < c.hung; ++k) slots[static_cast<size_t>(k)] = ids[static_cast<size_t>(k)];
        GameData::gallery_show = std::vector<int>(90, -1);
        std::copy(slots.begin(), slots.end(), GameData::gallery_show.begin());
        if (!GalleryPanel::GetInstance()) Open();
        int total = 0;
        for (int i = 0; i < 50; ++i) {
            gallery().wall_one.Refresh(1, gallery().looks);
            int shown = 0;
            for (ManObj* man : gallery().wall_one.floor_man_list) shown += man->node().activeSelf();
            total += shown;
        }
        const double mean = total / 50.0;
        EXPECT_GE(mean, c.min) << c.hung << " pictures";
        EXPECT_LE(mean, c.max) << c.hung << " pictures";
    }
}

}  // namespace
}  // namespace gallery_test

namespace gallery_test {
namespace {

// A store that fails halfway through a purchase keeps all of it or none of it: never the
// coins paid for a frame left locked, nor a level without its frames and award picture.
TEST_F(GalleryPurchaseTest, AFrameOrLevelPurchaseIsStoredWholeOrNotAtAll) {
    SetCoins(1000000);
    const int frame = test::ExpectAllOrNothing(
        "frame purchase",
        [&] {
            StartAsANewProcess();
            Open();
            Touch("GalleryPanel/wall_one/frame_4");
            Settle();
        },
        [&] { gallery().OnUnlockFrame(); });
    const int level = test::ExpectAllOrNothing(
        "level purchase",
        [&] {
            StartAsANewProcess();
            Open();
            gallery().OnRightClick();
            Settle();
            gallery().OnUnlockWall();
        },
        [&] { gallery().OnUnlockFrame(); });
    EXPECT_GE(frame, 3) << "coins, slot and count";
    EXPECT_GE(level, 4) << "coins, level, slots and award";
}

TEST_F(GalleryPurchaseTest, APurchaseTheStoreCannotKeepChangesNothingInTheRunEither) {
    SetCoins(1000000);
    GalleryPanel& g = Open();
    Touch("GalleryPanel/wall_one/frame_4");
    Settle();
    {
        test::FailingWrites full(2);
        g.OnUnlockFrame();
    }
    Settle();
    EXPECT_EQ(GameData::coin, 1000000);
    EXPECT_EQ(GameData::gallery_show[3], -1);
    EXPECT_EQ(GameData::gallery_unlock_count, 1);
    EXPECT_TRUE(g.wall_one.frame_list[3]->node().Find("locke")->activeSelf()) << "the frame stays locked";
}

}  // namespace
}  // namespace gallery_test
