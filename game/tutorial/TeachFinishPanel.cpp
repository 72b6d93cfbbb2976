/*
 * Finds the finish panel's parts, grows the panel open and records the finished picture. Find must
 * have returned true before Open or HangInGallery, which use the parts without checking them.
 * HangInGallery works on GameData::texture_id, which TeachManager::Awake sets.
 */
#include "game/tutorial/TeachFinishPanel.h"

#include "engine/scene/Node.h"
#include "engine/scene/PartFinder.h"
#include "engine/scene/Tween.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LoopAnimation.h"
#include "engine/ui/Sprite.h"
#include "game/config/Texts.h"
#include "game/core/GameData.h"
#include "game/core/MediaManager.h"
#include "game/core/ProgressBatch.h"

bool TeachFinishPanel::Find(const engine::PartFinder& parts) {
    panel = parts.Find("UI2DManager/finished_panel");
    // The finished face is a pixel picture: enlarged, it stays sharp.
    if (auto* face = parts.Find<engine::Image>("UI2DManager/finished_panel/finish"))
        if (face->sprite && face->sprite->bitmap()) face->sprite->bitmap()->pointFilter = true;
    engine::Node* button = parts.Find("UI2DManager/finished_panel/btn_gallery");
    gallery = button ? button->GetComponent<engine::Button>() : nullptr;
    // Optional: a button without the animation still passes, so HangInGallery checks this pointer
    // before use.
    gallery_animation = button ? button->GetComponent<engine::LoopAnimation>() : nullptr;
    gallery_text = parts.Find<engine::Label>("UI2DManager/finished_panel/btn_gallery/Text");
    teach_1 = parts.Find("UI2DManager/finished_panel/Finish_Teach_1");
    gallery_finger = parts.Find("UI2DManager/finished_panel/Grallery_F");
    btn_return = parts.Find("UI2DManager/finished_panel/btn_return");
    teach_2 = parts.Find("UI2DManager/finished_panel/Finish_Teach_2");
    return_finger = parts.Find("UI2DManager/finished_panel/Return_F");
    // Tested after all the lookups, so one missing part does not keep the others from being looked
    // up and logged.
    return panel && gallery && gallery_text && teach_1 && gallery_finger && btn_return && teach_2 && return_finger;
}

void TeachFinishPanel::Open() {
    // Shrunk before it is activated, so the panel does not appear at full size ahead of the tween.
    panel->SetLocalScale({0, 0});
    panel->SetActive(true);
    engine::Tween::Scale(*panel, {1, 1}, kOpenSeconds).OnComplete([this] {
        teach_1->SetActive(true);
        gallery_finger->SetActive(true);
    });
}

bool TeachFinishPanel::HangInGallery() {
    // The button's own state is the latch: it is switched off below before anything is stored, so
    // a second click stops here.
    if (!gallery->interactable()) return false;
    MediaManager::Play("button");
    gallery->SetInteractable(false);
    {
        // Finished, hung and the tutorial done, together: a kill between them would bring the
        // tutorial back over a gallery that already shows its picture.
        ProgressBatch done("tutorial picture");
        GameData::SetFinishList(GameData::texture_id);
        GameData::ChangeGalleryShow(0, GameData::texture_id);
        engine::Prefs::SetInt("teach", 1);
    }
    gallery_text->text = Texts::Get("gallery_shown");
    if (gallery_animation) gallery_animation->Stop();
    teach_1->SetActive(false);
    gallery_finger->SetActive(false);
    btn_return->SetActive(true);
    teach_2->SetActive(true);
    return_finger->SetActive(true);
    return true;
}
