#pragma once
#include "engine/scene/Component.h"

// A tip for mouse players ("电脑上：鼠标滚轮…"), hidden on a touch screen, where the text
// above it already says what the fingers do.
class MouseHint : public engine::Component {
public:
    void OnEnable() override;
};
