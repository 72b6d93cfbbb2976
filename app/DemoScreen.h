#pragma once
#include "engine/scene/Component.h"

// The screen shown until the home screen exists: a greeting, a button that answers with a
// sound and a toast, and the promoted-app icons where the home screen will carry them.
class DemoScreen : public engine::Component {
public:
    void Awake() override;
    void OnDemoButtonClick();

private:
    int taps_ = 0;
};
