#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/render/OffscreenTarget.h"

namespace test {

// A window skips drawing a frame whose signature equals the one it shows. This draws every
// frame anyway and checks that a frame which kept its signature shows exactly the pixels of
// the one before it, and that the signature walking every node kept its own too (a subtree
// that caches its signature saw every change below it), counting the still frames and the
// moving ones.
class StillFrameWatch {
public:
    // Runs `frames` frames, `beforeFrame(i)` ahead of each; a failed check is a test failure.
    void Watch(int frames, const std::function<void(int)>& beforeFrame = {});
    // The first finger pressed, moved a step a frame and released, watched all along.
    void Drag(engine::Vec2 from, engine::Vec2 to, int frames);
    void Tap(engine::Vec2 at);

    bool ready() const { return target_ != nullptr; }
    int still() const { return still_; }
    int moving() const { return moving_; }

private:
    std::unique_ptr<engine::OffscreenTarget> target_ = engine::OffscreenTarget::Create();
    std::uint64_t signature_ = 0;
    std::uint64_t everyNode_ = 0;
    std::vector<std::uint8_t> shown_;
    int frame_ = 0;
    int still_ = 0;
    int moving_ = 0;
};

}  // namespace test
