#pragma once
#include <deque>

#include "engine/image/Color.h"
#include "engine/scene/Component.h"

namespace engine {
class Node;
}

// Keeps the paint effects of the board for reuse, so that a quick drag over many cells
// does not build a new effect for each one.
class PoolsManager : public engine::Component {
public:
    static constexpr const char* kColorBoom = "prefabs/color_boom";

    static PoolsManager* instance;
    static PoolsManager* GetInstance() { return instance; }

    std::deque<engine::Node*> color_boom_list;  // idle effects, children of this node

    ~PoolsManager() override;
    void Start() override;
    void OnDestroy() override;

    // An active effect bursting in `color`; the caller places it.
    engine::Node* GetColorBoom(engine::Color color);
    void RecoveryColorBoom(engine::Node& temp);
};
