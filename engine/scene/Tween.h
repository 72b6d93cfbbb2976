#pragma once
#include <functional>
#include <memory>

#include "engine/core/Vec2.h"

namespace engine {

class Node;
class Graphic;

enum class Ease { OutQuad, Linear, InQuad, InOutQuad, OutBack };
float Evaluate(Ease ease, float t);

// A running tween. Handles are cheap to copy; Kill stops it without its completion call.
class Tween {
public:
    struct State {
        const Node* target = nullptr;  // killed with this node
        float duration = 0;
        float elapsed = 0;
        Ease ease = Ease::OutQuad;
        std::function<void(float)> apply;  // eased progress 0..1, exactly 1 at the end
        std::function<void()> onUpdate;
        std::function<void()> onComplete;
        bool killed = false;
    };

    Tween() = default;
    explicit Tween(std::shared_ptr<State> s) : state_(std::move(s)) {}

    Tween& SetEase(Ease ease);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);
    void Kill();
    bool active() const;

    // Factories: start values are read now.
    static Tween Scale(Node& node, Vec2 to, float duration);
    static Tween MoveLocal(Node& node, Vec2 to, float duration);
    static Tween MoveWorld(Node& node, Vec2 to, float duration);
    static Tween Fade(Graphic& graphic, float toAlpha, float duration);
    static Tween Value(float from, float to, float duration, std::function<void(float)> onValue,
                       const Node* owner = nullptr);

private:
    std::shared_ptr<State> state_;
};

}  // namespace engine
