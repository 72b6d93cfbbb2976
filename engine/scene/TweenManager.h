/*
 * Holds the running tweens and advances them on each Tick, which also removes those that finished
 * or were killed.
 */
#pragma once
#include <memory>
#include <vector>

#include "engine/scene/Tween.h"

namespace engine {

class TweenManager {
public:
    static TweenManager& Get();
    void Add(std::shared_ptr<Tween::State> tween);
    void KillTarget(const Node* target);
    void Tick(float dt);
    void Clear() { tweens_.clear(); }

private:
    std::vector<std::shared_ptr<Tween::State>> tweens_;
};

}  // namespace engine
