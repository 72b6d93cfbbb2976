/*
 * Shows one gallery slot as a frame on the wall and routes taps on it. init binds the parts and
 * the tap; SetFrame then copies the slot's value from GameData::gallery_show into id, which
 * decides the look: below 0 locked, 0 open and empty, above 0 the picture hung there. Through
 * GalleryPanel, a tap toggles the picker for an open frame or offers a locked one for sale.
 */
#include "game/gallery/GalleryFrame.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/scene/PartFinder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/config/ConfigManager.h"
#include "game/config/Texts.h"
#include "game/core/GameData.h"
#include "game/core/MediaManager.h"
#include "game/gallery/GalleryPanel.h"

std::string GalleryFrame::PriceText(std::int64_t price) {
    if (price <= kPriceShortAbove) return std::to_string(price);
    // Integer division drops the rest: 150000 and 159999 both give a count of 15, while 100000 is
    // still written out above.
    return Texts::Format("ten_thousands", {{"count", std::to_string(price / 10000)}});
}

std::shared_ptr<engine::Sprite> GalleryFrame::PictureSprite(int id) {
    const Config_Texture* picture =
        ConfigManager::config_texture ? ConfigManager::config_texture->GetData(id) : nullptr;
    const Config_Classify* category =
        picture && ConfigManager::classify ? ConfigManager::classify->GetData(picture->classify) : nullptr;
    // category is also null when the picture's row is missing, so this one check covers both
    // tables.
    if (!category) {
        engine::Log::Error("gallery: picture " + std::to_string(id) + " is not in the picture or category table");
        return nullptr;
    }
    auto bitmap = engine::Resources::LoadBitmap("Textures/" + category->path + picture->name);
    if (!bitmap) return nullptr;
    bitmap->pointFilter = true;  // pixel pictures stay crisp when enlarged
    return engine::Sprite::Of(std::move(bitmap));
}

void GalleryFrame::init() {
    current_frame = node().GetComponent<engine::Image>();
    const engine::PartFinder parts(node(), "the gallery frame");
    icon = parts.Find<engine::Image>("icon");
    frame_lock = parts.Find("locke");
    // The two marks are extras: a frame without them still works, so they go unreported.
    add_hint_ = node().Find("add");
    choosing_ = node().Find("choosing");
    // Each call adds a listener, so init is to run once per frame.
    if (auto* button = node().GetComponent<engine::Button>()) button->AddListener([this] { OnFrameClick(); });
    else engine::Log::Error("the gallery frame " + node().Path() + " has no button to tap");
}

void GalleryFrame::SetFrame(int s, std::shared_ptr<engine::Sprite> look) {
    index = s;
    // A slot outside the list is treated as locked.
    id = s >= 0 && s < std::ssize(GameData::gallery_show) ? GameData::gallery_show[static_cast<size_t>(s)] : -1;
    ShowState();
    Place();
    if (look && current_frame) current_frame->SetSprite(std::move(look));
    ShowPicture();
}

void GalleryFrame::UnlockFrame() {
    // Changes only what the frame shows; GalleryPanel calls it after the purchase has been stored.
    id = 0;
    ShowState();
}

void GalleryFrame::ShowState() {
    if (frame_lock) frame_lock->SetActive(id < 0);
    if (add_hint_) add_hint_->SetActive(id == 0);
}

void GalleryFrame::Place() const {
    // Rows count from 1 and slots from 0, so slot 0 takes its position from row 1. Without a row
    // the frame stays where it is.
    const Config_Frame* row = ConfigManager::frame_manager ? ConfigManager::frame_manager->GetData(index + 1) : nullptr;
    if (!row) {
        engine::Log::Error("gallery: no frame position for slot " + std::to_string(index));
        return;
    }
    node().SetLocalPosition({static_cast<float>(row->pos_x), static_cast<float>(row->pos_y)});
}

void GalleryFrame::ShowPicture() {
    if (!icon) return;
    auto sprite = id > 0 ? PictureSprite(id) : nullptr;
    icon->SetSprite(sprite);
    // A picture that cannot be loaded hides the icon, but id keeps its value, so a tap still opens
    // the picker.
    icon->node().SetActive(sprite != nullptr);
}

void GalleryFrame::SetChoosing(bool choosing) {
    if (choosing_) choosing_->SetActive(choosing);
}

void GalleryFrame::OnFrameClick() {
    GalleryPanel* gallery = GalleryPanel::GetInstance();
    if (!gallery || !gallery->TakesFrameTaps()) return;
    MediaManager::Play("button");
    if (id != -1) {
        gallery->ToggleSelectSlider(*this);
        return;
    }
    // The row follows the purchase count, not the slot, so at a given moment every locked frame
    // has the same price.
    const Config_Gallery* row = ConfigManager::gallery_manager
                                    ? ConfigManager::gallery_manager->GetData(GameData::gallery_unlock_count)
                                    : nullptr;
    if (!row) {
        engine::Log::Error("gallery: no price for frame purchase " + std::to_string(GameData::gallery_unlock_count));
        return;
    }
    gallery->ShowUnlock(Texts::Format("frame_unlock_ask", {{"price", PriceText(row->price)}}), true, index, row->price,
                        this);
}
