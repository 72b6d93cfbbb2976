/*
 * Advances a clock at each update while playing and derives the sprite or the scale from it.
 */
#include "engine/ui/LoopAnimation.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"

namespace engine {

void LoopAnimation::Start() {
    restScale_ = node().localScale();
    restKnown_ = true;
}

void LoopAnimation::Play() {
    playing_ = true;
    elapsed_ = 0;
}

void LoopAnimation::Stop() {
    playing_ = false;
    // Before Start the node's own scale is unknown, and restoring would force it to 1.
    if (restKnown_ && frames.empty()) node().SetLocalScale(restScale_);
}

void LoopAnimation::Update() {
    if (!playing_) return;
    elapsed_ += Time::deltaTime();
    if (!frames.empty()) {
        const auto index = static_cast<size_t>(elapsed_ * framesPerSecond) % frames.size();
        if (auto* image = node().GetComponent<Image>()) image->sprite = frames[index];
        return;
    }
    // At 8 frames per second a pulse lasts one second; an amount of 0.08 peaks at 1.08 after 0.25
    // s.
    const float k = 1 + pulseAmount * std::sin(static_cast<float>(elapsed_) * 6.2831853f * framesPerSecond / 8);
    node().SetLocalScale(restScale_ * k);
}

}  // namespace engine
