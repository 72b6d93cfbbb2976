/*
 * Fills one cell of the finished-picture list and answers its presses. SetData finds the cell's
 * parts on first use, then looks up the picture's table row in ct, on which the thumbnail, the
 * stars and both presses depend. A tap goes through GalleryPanel to the frame being chosen for; a
 * long press opens the time-lapse.
 */
#include "game/gallery/FrameCell.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/PartFinder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/config/ConfigManager.h"
#include "game/config/Texts.h"
#include "game/core/AndroidTools.h"
#include "game/core/GameData.h"
#include "game/core/MediaManager.h"
#include "game/gallery/GalleryPanel.h"
#include "game/picture/TextureItem.h"
#include "game/picture/TimeLapsePopup.h"

void FrameCell::FindParts() {
    found_ = true;
    const engine::PartFinder parts(node(), "the picker cell");
    icon = parts.Find<engine::Image>("icon");
    star_list.clear();
    for (int k = 1; k <= kStars; ++k) star_list.push_back(parts.Find("star_level/star_" + std::to_string(k)));
    online_income = parts.Find<engine::Label>("online_income");
    outline_income = parts.Find<engine::Label>("outline_income");
    shown_mark_ = node().Find("shown");
    if (auto* button = node().GetComponent<engine::Button>()) {
        // Drops listeners already on the button, so that one tap runs OnButtonClick once.
        button->RemoveAllListeners();
        button->AddListener([this] { OnButtonClick(); });
        button->SetLongPressListener([this] { OnLongPress(); });
    } else {
        engine::Log::Error("the picker cell " + node().Path() + " has no button");
    }
}

void FrameCell::SetData(int id) {
    if (!found_) FindParts();
    // ct is null for an id without a row: the node is then named by the id, shows no thumbnail or
    // stars, and ignores presses.
    ct = ConfigManager::config_texture ? ConfigManager::config_texture->GetData(id) : nullptr;
    if (!ct) engine::Log::Error("the picker lists picture " + std::to_string(id) + ", which the picture table lacks");
    node().SetName(ct ? ct->name : std::to_string(id));
    ShowThumbnail();
    for (int k = 1; k <= kStars; ++k)
        if (engine::Node* star = star_list[static_cast<size_t>(k - 1)]) star->SetActive(ct && k <= ct->level);
    // The list reuses cells for other pictures, so the mark is worked out afresh from the slots.
    SetSelected(std::find(GameData::gallery_show.begin(), GameData::gallery_show.end(), id) !=
                GameData::gallery_show.end());
}

const Config_Classify* FrameCell::Category() const {
    return ct && ConfigManager::classify ? ConfigManager::classify->GetData(ct->classify) : nullptr;
}

void FrameCell::ShowThumbnail() {
    if (!icon) return;
    // Cleared first, so that a failed load leaves the icon empty and hidden instead of showing the
    // cell's former picture.
    icon->SetSprite(nullptr);
    const Config_Classify* category = Category();
    if (!category) {
        icon->node().SetActive(false);
        return;
    }
    try {
        const TextureItem picture(category->path, ct->name);
        picture.texture->pointFilter = true;  // pixel pictures stay crisp when enlarged
        icon->SetSprite(picture.GetSprite());
    } catch (const TextureItem::LoadError& e) {
        engine::Log::Error(std::string("the picker cannot show a picture: ") + e.what());
    }
    icon->node().SetActive(icon->sprite != nullptr);
}

void FrameCell::SetSelected(bool selected) {
    is_select = selected;
    if (shown_mark_) shown_mark_->SetActive(selected);
}

void FrameCell::OnButtonClick() {
    if (!ct) return;
    if (is_select) {
        MediaManager::Play("warn");
        TkFramework::AndroidTools::Instance().ShowToast(Texts::Get("gallery_shown"));
        return;
    }
    MediaManager::Play("button");
    if (GalleryPanel* gallery = GalleryPanel::GetInstance()) gallery->ChangeFrameShow(ct->id);
    // The picker unmarks the cell of the replaced picture; this cell marks its own.
    SetSelected(true);
}

void FrameCell::OnLongPress() {
    if (const Config_Classify* category = Category()) TimeLapsePopup::OpenFinished(node(), *ct, category->path);
}
