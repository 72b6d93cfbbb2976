/*
 * Steps the frame loop one frame at a time and compares each drawn frame with the one before it.
 * Drag and Tap only script the finger and leave stepping and checking to Watch. The last
 * signatures and pixels outlive a call, so a later call compares its first frame with the last one
 * of the call before.
 */
#include "support/StillFrameWatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "engine/input/Input.h"
#include "engine/scene/FrameLoop.h"

namespace test {

void StillFrameWatch::Watch(int frames, const std::function<void(int)>& beforeFrame) {
    for (int i = 0; i < frames; ++i) {
        if (beforeFrame) beforeFrame(i);
        engine::AdvanceFrames(1);
        const std::uint64_t signature = target_->renderer().Signature();
        const std::uint64_t everyNode = target_->renderer().SignatureOfEveryNode();
        target_->Render();
        const engine::Bitmap shot = target_->Capture();
        const std::uint8_t* bytes = shot.RgbaTopDown();
        // A failed ASSERT returns from Watch at once, so the remaining frames are not run.
        ASSERT_NE(bytes, nullptr);
        const size_t size = 4 * static_cast<size_t>(shot.width()) * shot.height();
        if (signature == signature_) {
            ++still_;
            ASSERT_EQ(everyNode, everyNode_)
                << "frame " << frame_ << " changed below a subtree that kept its signature";
            ASSERT_EQ(std::memcmp(bytes, shown_.data(), size), 0)
                << "frame " << frame_ << " kept its signature but drew differently";
        } else {
            ++moving_;
        }
        signature_ = signature;
        everyNode_ = everyNode;
        shown_.assign(bytes, bytes + size);
        ++frame_;
    }
}

void StillFrameWatch::Drag(engine::Vec2 from, engine::Vec2 to, int frames) {
    // With frames = 4 the finger is down for i = 0 to 4, moving by quarters from start to end, and
    // lifts at i = 5, where t stays capped at 1.
    Watch(frames + 2, [&](int i) {
        const float t = std::min(1.f, static_cast<float>(i) / static_cast<float>(frames));
        engine::Input::SetFinger(0, i <= frames, from + (to - from) * t);
    });
}

void StillFrameWatch::Tap(engine::Vec2 at) {
    Watch(2, [&](int i) { engine::Input::SetFinger(0, i == 0, at); });
}

}  // namespace test
