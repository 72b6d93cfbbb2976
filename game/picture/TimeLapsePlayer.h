#pragma once
#include <memory>
#include <optional>

#include "engine/image/Bitmap.h"
#include "engine/scene/Component.h"
#include "game/picture/TimeLapse.h"

namespace engine {
class Image;
}

// Plays a time-lapse into the Image on its node: the grey picture, then the recorded cells
// in colour at an even pace, the whole painting in `seconds` whatever the picture's size,
// then the finished picture stays. The finish panel and the pop-ups that show a finished
// picture each put one on their picture.
class TimeLapsePlayer : public engine::Component {
public:
    static constexpr float kDefaultSeconds = 4;
    // <component type="TimeLapsePlayer" seconds="4"/>
    float seconds = kDefaultSeconds;

    // --- playing
    // From the grey picture, shown at once.
    void Play(TimeLapse lapse);
    // The same time-lapse again from the start.
    void Replay();
    // Straight to the end of the painting.
    void Skip();

    // --- state
    bool playing() const { return playing_; }
    const TimeLapse* lapse() const { return lapse_ ? &*lapse_ : nullptr; }
    int shownCells() const { return shown_; }
    // What the Image shows now; null before the first Play.
    const std::shared_ptr<engine::Bitmap>& frame() const { return frame_; }

    void Configure(const engine::LayoutAttributes& attributes) override;
    void Update() override;

private:
    void ShowUpTo(int cells);

    std::optional<TimeLapse> lapse_;
    std::shared_ptr<engine::Bitmap> frame_;
    double elapsed_ = 0;
    int shown_ = 0;
    bool playing_ = false;
};
