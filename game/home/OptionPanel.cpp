/*
 * Ties three switches to flags in GameData and starts the factory reset. Awake has to run first,
 * since it finds the buttons and knobs and takes the two backgrounds that each later redraw uses.
 * A click then has GameData change its flag and redraws from that flag, so the panel holds no copy
 * of the state that could drift. The reset goes through a confirm dialog, and its answer erases
 * the progress before it loads the start-up scene.
 */
#include "game/home/OptionPanel.h"

#include "engine/scene/Node.h"
#include "engine/scene/PartFinder.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "game/config/Texts.h"
#include "game/core/GameData.h"
#include "game/core/MediaManager.h"
#include "game/core/SceneId.h"
#include "game/home/ProgressReset.h"
#include "game/ui/ConfirmDialog.h"

void OptionPanel::Awake() {
    const engine::PartFinder parts(node(), "the settings panel");
    btn_vibrate = parts.Find<engine::Image>("Vibrate/Button");
    btn_bgm = parts.Find<engine::Image>("BGM/Button");
    btn_audio = parts.Find<engine::Image>("Audio/Button");
    vibrate = parts.Find("Vibrate/Button/knob");
    bgm = parts.Find("BGM/Button/knob");
    audio_ = parts.Find("Audio/Button/knob");
    // The layout draws vibration off and music on: the two looks are taken from there.
    if (btn_vibrate) close = btn_vibrate->sprite;
    if (btn_bgm) open = btn_bgm->sprite;
    // Has to come after both sprites are taken: ShowAll overwrites the backgrounds, so a stored
    // "vibration on" would leave the vibration button without the off look to copy.
    ShowAll();
}

void OptionPanel::ShowToggle(engine::Image* background, engine::Node* knob, bool on) const {
    if (background) background->SetSprite(on ? open : close);
    if (knob) knob->SetLocalPosition({on ? kKnobOn : kKnobOff, 0});
}

void OptionPanel::ShowAll() const {
    ShowToggle(btn_vibrate, vibrate, GameData::isVibrate);
    ShowToggle(btn_bgm, bgm, GameData::isBgm);
    ShowToggle(btn_audio, audio_, GameData::isAudio);
}

void OptionPanel::OnVibrate() {
    GameData::SetVibrate();
    ShowToggle(btn_vibrate, vibrate, GameData::isVibrate);
}

void OptionPanel::OnBgm() {
    GameData::SetBgm();
    ShowToggle(btn_bgm, bgm, GameData::isBgm);
    // The switch is already changed and drawn here, so without a media manager just the playback
    // is skipped.
    MediaManager* media = MediaManager::GetInstance();
    if (!media) return;
    if (GameData::isBgm) media->PlayBgm();
    else media->StopBgm();
}

void OptionPanel::OnAudio() {
    GameData::SetAudio();
    ShowToggle(btn_audio, audio_, GameData::isAudio);
}

void OptionPanel::OnResetClick() {
    MediaManager::Play("button");
    ConfirmDialog* ask = ConfirmDialog::OnHomeScreen();
    // Without a dialog to ask the question, the click ends here and nothing is erased.
    if (!ask) return;
    ask->Ask({Texts::Get("reset_ask"), Texts::Get("reset_detail"), Texts::Get("reset_confirm"),
              [this] { OnResetConfirm(); }});
}

void OptionPanel::OnResetConfirm() {
    ProgressReset::EraseEverything();
    // The game starts over as a fresh install would, from its start-up screen.
    engine::SceneManager::Get().LoadScene(kStartUpScene);
}
