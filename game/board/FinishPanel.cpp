/*
 * Runs the panel shown when a picture is finished. Init finds the parts and must come before Open,
 * which tries the time-lapse first, falls back to the still picture, then lays out the bottom row
 * and starts the opening tweens. The outcome of that first step is kept in replayable_, which
 * governs the replay and GIF buttons. Parts that were not found stay null and the methods skip
 * them.
 */
#include "game/board/FinishPanel.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/PartFinder.h"
#include "engine/scene/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LoopAnimation.h"
#include "engine/ui/Sprite.h"
#include "game/board/Scene2DManager.h"
#include "game/config/Texts.h"
#include "game/core/AndroidTools.h"
#include "game/core/GameData.h"
#include "game/core/MediaManager.h"
#include "game/picture/ShareImage.h"
#include "game/picture/TimeLapseGif.h"
#include "game/picture/TimeLapsePlayer.h"

namespace {

constexpr float kOpenSeconds = 0.4f;
constexpr const char* kRow[] = {"btn_share", "btn_share_gif", "btn_home"};

void SetActive(engine::Node* node, bool active) {
    if (node) node->SetActive(active);
}

}  // namespace

void FinishPanel::Init() {
    const engine::PartFinder parts(node(), "the finish panel");
    engine::Node* shade = node().parent() ? node().parent()->Find("finished_shade") : nullptr;
    shade_ = shade ? shade->GetComponent<engine::Image>() : nullptr;
    // Open fades from 0 to this value, so it has to be read while the shade still has its layout
    // alpha.
    if (shade_) shade_alpha_ = shade_->color.a;
    engine::Node* finish = parts.Find("finish");
    finish_ = finish ? finish->GetComponent<engine::Image>() : nullptr;
    player_ = finish ? finish->GetComponent<TimeLapsePlayer>() : nullptr;
    if (finish && (!finish_ || !player_))
        engine::Log::Error("the finish panel's picture needs an image and a TimeLapsePlayer");
    replay_ = parts.Find("btn_replay");
    // Cleared so that a repeated Init does not append the buttons again. A missing button still
    // takes its place as null, which keeps the indexes fixed: 0 share, 1 GIF, 2 home.
    row_.clear();
    for (const char* name : kRow) row_.push_back(parts.Find(name));
    // Read once, from the layout: arranging the row moves the buttons.
    if (row_pitch_ == 0 && row_[1] && row_[2]) row_pitch_ = row_[2]->localPosition().x - row_[1]->localPosition().x;

    btn_gallery = parts.Find<engine::Button>("btn_gallery");
    if (!btn_gallery) return;
    // Leaves a single handler on the button however often Init runs.
    btn_gallery->RemoveAllListeners();
    btn_gallery->AddListener([this] { OnSetGallery(); });
}

void FinishPanel::ShowShareButtons(bool on) {
    sharing_ = on;
    ArrangeBottomRow();
}

// Left alone, the home button takes the middle; with the shares the row stays centred.
void FinishPanel::ArrangeBottomRow() {
    // The size tests cover a call made before Init has filled the row. Sharing the GIF also needs
    // a record that can be replayed; the home button is not switched here.
    SetActive(row_.size() > 0 ? row_[0] : nullptr, sharing_);
    SetActive(row_.size() > 1 ? row_[1] : nullptr, sharing_ && replayable_);
    std::vector<engine::Node*> shown;
    for (engine::Node* button : row_)
        if (button && button->activeSelf()) shown.push_back(button);
    for (size_t i = 0; i < shown.size(); ++i) {
        // Centres the visible buttons on x 0. With a pitch of 300, three stand at -300, 0 and 300,
        // two at -150 and 150, and one at 0.
        const float x = (static_cast<float>(i) - (static_cast<float>(shown.size()) - 1) / 2) * row_pitch_;
        shown[i]->SetLocalPosition({x, shown[i]->localPosition().y});
    }
}

bool FinishPanel::CanHangPicture() { return GameData::texture_id > 0; }

void FinishPanel::Open(std::shared_ptr<engine::Bitmap> texture, bool isStartFinished) {
    node().SetActive(true);
    // Has to precede ArrangeBottomRow, which reads replayable_ to decide on the GIF button.
    replayable_ = PlayTimeLapse();
    // Point filtering keeps the edges between cells hard when the still picture is scaled.
    if (!replayable_ && finish_ && texture) {
        texture->pointFilter = true;
        finish_->SetSprite(engine::Sprite::Of(std::move(texture)));
    }
    SetActive(replay_, replayable_);
    ArrangeBottomRow();
    if (shade_) {
        shade_->node().SetActive(true);
        shade_->color.a = 0;
        engine::Tween::Fade(*shade_, shade_alpha_, kOpenSeconds);
    }
    node().SetLocalScale({0, 0});
    engine::Tween::Scale(node(), {1, 1}, kOpenSeconds);
    // Either case disables the gallery button: the first for a picture already finished when
    // opened, the second for one without an id above 0.
    if (isStartFinished) ShowGalleryDone(Texts::Get("gallery_shown"));
    // A player's own picture has no catalogue id, so no frame can show it.
    else if (!CanHangPicture()) ShowGalleryDone(Texts::Get("gallery_not_allowed"));
}

bool FinishPanel::PlayTimeLapse() {
    Scene2DManager* board = Scene2DManager::GetInstance();
    if (!player_ || !board || !board->ti) return false;
    TimeLapse lapse(*board->ti);
    // The tutorial's picture can be shown finished without a record of its painting.
    if (!lapse.complete() || lapse.cellCount() == 0) return false;
    // The player takes the record over; OnShareGifClick later reads it back from there, so the GIF
    // shows the same painting as the replay.
    player_->Play(std::move(lapse));
    return true;
}

void FinishPanel::OnReplayClick() {
    MediaManager::Play("button");
    if (player_) player_->Replay();
}

void FinishPanel::OnSkipReplay() {
    // Tested before the sound, so a tap while nothing is playing stays silent.
    if (!player_ || !player_->playing()) return;
    MediaManager::Play("button");
    player_->Skip();
}

void FinishPanel::OnShareGifClick() {
    MediaManager::Play("button");
    const TimeLapse* lapse = player_ ? player_->lapse() : nullptr;
    if (!lapse) return;
    const auto banner = ShareImage::LoadBanner();
    // The writer borrows the record and the banner by reference, so it is valid only while this
    // method runs.
    const bool shared = ShareImage::Share(TimeLapseGif::kFileName, [&](const std::filesystem::path& file) {
        return TimeLapseGif::Write(*lapse, banner.get(), file);
    });
    if (!shared) TkFramework::AndroidTools::Instance().ShowToast(Texts::Get("gif_failed"));
}

void FinishPanel::ShowGalleryDone(const std::string& text) {
    if (!btn_gallery) return;
    // Nothing in this class enables the button again, so the gallery choice is closed once this
    // has run.
    btn_gallery->SetInteractable(false);
    if (engine::Node* label = btn_gallery->node().Find("Text"))
        if (auto* l = label->GetComponent<engine::Label>()) l->text = text;
    if (auto* anim = btn_gallery->node().GetComponent<engine::LoopAnimation>()) anim->Stop();
}

int FinishPanel::ChooseGallerySlot(const std::vector<int>& gallery_show) {
    // A 0 marks an empty frame, and the leftmost one wins: {5, 0, 7, 0} gives 1.
    const auto empty = std::find(gallery_show.begin(), gallery_show.end(), 0);
    if (empty != gallery_show.end()) return static_cast<int>(empty - gallery_show.begin());
    const auto occupied = std::find_if(gallery_show.rbegin(), gallery_show.rend(), [](int id) { return id > 0; });
    // Searching backwards finds the last positive id, and the distance to rend is one more than
    // its index: in {5, 7, -1} the 7 is 2 away from rend, giving slot 1. Negative entries are
    // locked frames and are passed over; if all are locked the result is 0.
    if (occupied != gallery_show.rend()) return static_cast<int>(gallery_show.rend() - occupied) - 1;
    return 0;
}

void FinishPanel::OnSetGallery() {
    MediaManager::Play("button");
    // The button goes dead before the gallery changes, so a second press cannot hang the picture
    // in another frame.
    ShowGalleryDone(Texts::Get("gallery_shown"));
    // Writing -1 would lock the frame it lands in.
    if (!CanHangPicture()) return;
    GameData::ChangeGalleryShow(ChooseGallerySlot(GameData::gallery_show), GameData::texture_id);
}
