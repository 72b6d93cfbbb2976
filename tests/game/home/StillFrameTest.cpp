#include "HomeFixture.h"
#include "engine/device/ScreenEffects.h"
#include "game/core/GameData.h"
#include "support/StillFrameWatch.h"

namespace home_test {
namespace {

// Played through the sign-in pop-up, the tabs' tweens, a scroll of the catalogue, the walking
// visitors, new coin texts and a toast: the frames that a window would not draw again really
// look like the ones before them.
TEST_F(HomeTest, FramesThatKeepTheirSignatureDrawTheSamePixels) {
    test::StillFrameWatch watch;
    ASSERT_TRUE(watch.ready());
    TutorialDone();
    Open();  // the sign-in pops up
    watch.Watch(50);
    Tap("LoginAward/bg/btn_close_login");
    watch.Watch(30);
    for (const char* tab : {"bottom/btn_hc", "bottom/btn_cz", "bottom/btn_sz", "bottom/btn_hl"}) {
        Tap(tab);
        watch.Watch(25);
    }
    watch.Drag({540, 1200}, {540, 700}, 12);  // the catalogue scrolls, then settles
    watch.Watch(40);
    GameData::SetCoin(GameData::coin + 100);  // only the coin labels' texts change
    watch.Watch(5);
    engine::ScreenEffects::ShowToast("已保存");
    watch.Watch(20);
    engine::ScreenEffects::Reset();
    watch.Watch(5);
    EXPECT_GT(watch.still(), 40) << "a screen left alone is still";
    EXPECT_GT(watch.moving(), 40) << "the pop-ups, tabs and scrolling moved";
}

}  // namespace
}  // namespace home_test
