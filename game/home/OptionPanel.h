#pragma once
#include <memory>

#include "engine/scene/Component.h"

namespace engine {
class Image;
class Node;
class Sprite;
}  // namespace engine

// The settings tab: vibration, music and sound switches, each a toggle whose background and
// knob show the stored switch; plus the version and a factory reset that asks first.
class OptionPanel : public engine::Component {
public:
    static constexpr float kKnobOn = 16;
    static constexpr float kKnobOff = -16;

    void Awake() override;

    void OnVibrate();
    void OnBgm();
    void OnAudio();
    void OnResetClick();
    void OnResetConfirm();  // the reset question's answer

private:
    std::shared_ptr<engine::Sprite> open;
    std::shared_ptr<engine::Sprite> close;
    engine::Image* btn_vibrate = nullptr;
    engine::Image* btn_bgm = nullptr;
    engine::Image* btn_audio = nullptr;
    engine::Node* vibrate = nullptr;
    engine::Node* bgm = nullptr;
    engine::Node* audio_ = nullptr;
    void ShowToggle(engine::Image* background, engine::Node* knob, bool on) const;
    void ShowAll() const;
};
