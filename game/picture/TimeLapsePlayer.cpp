/*
 * Keeps one bitmap per run, hands it to the Image's sprite and paints newly due cells into it in
 * place. Replay resets the bitmap, cell count and clock together, and Play goes through it. Update
 * and Skip both end in ShowUpTo, which is where painting advances and stops.
 */
#include "game/picture/TimeLapsePlayer.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/layout/LayoutAttributes.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

void TimeLapsePlayer::Configure(const engine::LayoutAttributes& attributes) {
    seconds = attributes.GetFloat("seconds", kDefaultSeconds);
    if (seconds > 0) return;
    // Configured before it joins its node, so the line cannot name the node.
    engine::Log::Error("a TimeLapsePlayer needs seconds above 0; it keeps the usual " +
                       std::to_string(static_cast<int>(kDefaultSeconds)) + " s");
    seconds = kDefaultSeconds;
}

void TimeLapsePlayer::Play(TimeLapse lapse) {
    lapse_ = std::move(lapse);
    Replay();
}

void TimeLapsePlayer::Replay() {
    if (!lapse_) return;
    // A fresh bitmap each run, since painting alters it and a holder of the earlier frame keeps
    // its own.
    frame_ = std::make_shared<engine::Bitmap>(lapse_->Frame(0));
    shown_ = 0;
    elapsed_ = 0;
    playing_ = lapse_->cellCount() > 0;
    if (auto* image = node().GetComponent<engine::Image>()) image->SetSprite(engine::Sprite::Of(frame_));
    else engine::Log::Error("a time-lapse plays into an Image, and " + node().Path() + " has none");
}

void TimeLapsePlayer::Skip() {
    if (lapse_) ShowUpTo(lapse_->cellCount());
}

void TimeLapsePlayer::Update() {
    if (!playing_) return;
    elapsed_ += engine::Time::deltaTime();
    // With seconds at 4, one elapsed second asks for the cells due at 0.25.
    ShowUpTo(lapse_->CellsAt(elapsed_ / seconds));
}

void TimeLapsePlayer::ShowUpTo(int cells) {
    // Only the range from shown_ up to cells is painted, so an equal or smaller count changes
    // nothing.
    if (!frame_ || cells <= shown_) return;
    lapse_->Paint(*frame_, shown_, cells);
    shown_ = cells;
    if (shown_ >= lapse_->cellCount()) playing_ = false;
}
