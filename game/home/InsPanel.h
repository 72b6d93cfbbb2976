#pragma once
#include "engine/scene/Component.h"

namespace engine {
class Node;
}

// The help dialog: three pages of how to play, turned by swiping more than 100 pixels.
// It keeps its page when closed and opened again within one home screen.
class InsPanel : public engine::Component {
public:
    static constexpr float kSwipePixels = 100;
    static constexpr float kPageOffset = 540;
    static constexpr float kPageSeconds = 0.5f;

    void Awake() override;
    void Update() override;

    void Next();
    void Prev();
    void OnCloseButtonClick();

private:
    int index = 1;       // the page shown, 1..3
    bool isMove = true;  // false while a page slides: swipes wait for it
    engine::Node* ins_1 = nullptr;
    engine::Node* ins_2 = nullptr;
    engine::Node* ins_3 = nullptr;
    float last_x = 0;
    // Moves `out` to `outTo` and `in` to 0; swipes are taken again once `out` arrives.
    void Turn(engine::Node* out, float outTo, engine::Node* in);
};
