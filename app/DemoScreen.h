#pragma once
#include "engine/scene/Component.h"

// Scene 1 until the home screen exists: a greeting, a button that answers with a sound and
// a toast, the way back to the board, and the promoted-app icons where the home screen
// will carry them.
class DemoScreen : public engine::Component {
public:
    static constexpr int kBoardScene = 2;

    void Awake() override;
    void OnDemoButtonClick();
    void OnStartColouringClick();

private:
    int taps_ = 0;
};
