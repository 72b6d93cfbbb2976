#include <cstring>
#include <functional>
#include <memory>

#include "HomeFixture.h"
#include "engine/device/ScreenEffects.h"
#include "engine/input/Input.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/scene/FrameLoop.h"
#include "game/core/GameData.h"

namespace home_test {
namespace {

// The window skips drawing a frame whose signature equals the one on screen. Played through
// pop-ups, tab tweens, drags over the lists, the walking visitors and a toast, every frame is
// drawn here anyway: one that kept its signature must show exactly the pixels before it.
class StillFrameTest : public HomeTest {
protected:
    void Watch(int frames, const std::function<void(int)>& beforeFrame = {}) {
        for (int i = 0; i < frames; ++i) {
            if (beforeFrame) beforeFrame(i);
            engine::AdvanceFrames(1);
            const std::uint64_t signature = target_->renderer().Signature();
            target_->Render();
            const engine::Bitmap shot = target_->Capture();
            const std::uint8_t* bytes = shot.RgbaTopDown();
            ASSERT_NE(bytes, nullptr);
            const size_t size = 4 * static_cast<size_t>(shot.width()) * shot.height();
            if (signature == signature_) {
                ++still_;
                ASSERT_EQ(std::memcmp(bytes, shown_.data(), size), 0) << "frame " << frame_ << " kept its signature but drew differently";
            } else {
                ++moving_;
            }
            signature_ = signature;
            shown_.assign(bytes, bytes + size);
            ++frame_;
        }
    }
    // The first finger pressed, moved in steps and released, a step a frame.
    void Drag(engine::Vec2 from, engine::Vec2 to, int frames) {
        Watch(frames + 2, [&](int i) {
            const float t = std::min(1.f, static_cast<float>(i) / frames);
            engine::Input::SetFinger(0, i <= frames, from + (to - from) * t);
        });
    }

    std::unique_ptr<engine::OffscreenTarget> target_ = engine::OffscreenTarget::Create();
    std::uint64_t signature_ = 0;
    std::vector<std::uint8_t> shown_;
    int frame_ = 0;
    int still_ = 0;
    int moving_ = 0;
};

TEST_F(StillFrameTest, FramesThatKeepTheirSignatureDrawTheSamePixels) {
    ASSERT_TRUE(target_);
    TutorialDone();
    Open();  // the sign-in pops up
    Watch(50);
    Tap("LoginAward/bg/btn_close_login");
    Watch(30);
    for (const char* tab : {"bottom/btn_hc", "bottom/btn_cz", "bottom/btn_sz", "bottom/btn_hl"}) {
        Tap(tab);
        Watch(25);
    }
    Drag({540, 1200}, {540, 700}, 12);  // the catalogue scrolls, then settles
    Watch(40);
    GameData::SetCoin(GameData::coin + 100);  // only the coin labels' texts change
    Watch(5);
    engine::ScreenEffects::ShowToast("已保存");
    Watch(20);
    engine::ScreenEffects::Reset();
    Watch(5);
    EXPECT_GT(still_, 40) << "a screen left alone is still";
    EXPECT_GT(moving_, 40) << "the pop-ups, tabs and scrolling moved";
}

}  // namespace
}  // namespace home_test
