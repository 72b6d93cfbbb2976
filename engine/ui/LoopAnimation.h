#pragma once
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"

namespace engine {

// Cycles the node's Image through frames, or with no frames pulses the node's scale,
// until stopped.
class LoopAnimation : public Component {
public:
    std::vector<std::shared_ptr<Sprite>> frames;
    float framesPerSecond = 8;
    float pulseAmount = 0.08f;  // used without frames

    bool playing() const { return playing_; }
    void Play();
    void Stop();

    void Start() override;
    void Update() override;

private:
    bool playing_ = true;
    double elapsed_ = 0;
    Vec2 restScale_{1, 1};
    bool restKnown_ = false;
};

}  // namespace engine
