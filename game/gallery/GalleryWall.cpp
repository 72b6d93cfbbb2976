/*
 * Binds one wall's scene nodes to cached pointers, then redraws them for whichever page the wall
 * is to show. Attach has to run first, since the other methods work only on what it found and skip
 * parts that are null. Refresh fills the frames and passes the number of hung pictures on to the
 * visitors, while ShowLevelUp compares the page with the gallery level to set up the overlay.
 */
#include "game/gallery/GalleryWall.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "engine/scene/PartFinder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/config/ConfigManager.h"
#include "game/core/CoinText.h"
#include "game/core/GameData.h"
#include "game/gallery/GalleryFrame.h"

namespace {

constexpr const char* kGallery = "the gallery";

// Gives an empty value for an index outside the list, so a page without a look passes an empty
// sprite on. The fallback is static because a reference to it is returned.
template <class T>
const T& At(const std::vector<T>& list, int i) {
    static const T none{};
    return i >= 0 && i < std::ssize(list) ? list[static_cast<size_t>(i)] : none;
}

}  // namespace

// Call this once per wall: the frames and visitors are appended, so a second call would list them
// twice.
void GalleryWall::Attach(engine::Node* wallNode, engine::Node* floorNode, engine::Node* overlay,
                         const ManObj::SpriteDict* men) {
    wall = wallNode;
    floor = floorNode;
    unlock = overlay;
    const engine::PartFinder onWall(wall, kGallery);
    wall_image = onWall.Find<engine::Image>("");
    floor_image = engine::PartFinder(floor, kGallery).Find<engine::Image>("");
    for (int i = 1; i <= kFrames; ++i) {
        auto* frame = onWall.Find<GalleryFrame>("frame_" + std::to_string(i));
        if (!frame) continue;
        frame->init();
        frame_list.push_back(frame);
    }
    // Stops at the first child that is no visitor, so the list holds only those before it; without
    // a floor it stays empty.
    for (size_t k = 0; floor && k < kVisitors; ++k) {
        engine::Node* child = floor->child(k);
        auto* man = child ? child->GetComponent<ManObj>() : nullptr;
        if (!man) {
            engine::Log::Error("the gallery floor " + floor->Path() + " needs 20 visitors, has " + std::to_string(k));
            break;
        }
        // The visitor keeps this pointer, so the dictionary must outlive it.
        man->Init(men);
        floor_man_list.push_back(man);
    }
    const engine::PartFinder onUnlock(unlock, kGallery);
    unlock_award = onUnlock.Find<engine::Image>("RawImage");
    level_up = onUnlock.Find<engine::Button>("Button");
    level_up_image = onUnlock.Find<engine::Image>("Button");
    level_up_price = onUnlock.Find<engine::Label>("Button/price");
    level_up_hint = unlock ? unlock->Find("hint") : nullptr;
}

void GalleryWall::Refresh(int page, const GalleryLooks& looks) {
    if (wall_image) wall_image->SetSprite(At(looks.wall_list, page - 1));
    if (floor_image) floor_image->SetSprite(At(looks.floor_list, page - 1));
    // Slots count from 0 across all pages: page 1 starts at 0, page 2 at kFramesPerLevel.
    const int first = (page - 1) * GameData::kFramesPerLevel;
    int hung = 0;
    for (size_t k = 0; k < frame_list.size(); ++k) {
        frame_list[k]->SetFrame(first + static_cast<int>(k), At(looks.frame_list, page - 1));
        // Read after SetFrame, so the count is for the new page.
        if (frame_list[k]->GetId() > 0) ++hung;
    }
    ShowVisitors(hung);
}

// With n pictures hung each visitor comes with a chance of (10n - 1) in 100.
void GalleryWall::ShowVisitors(int hung) {
    for (ManObj* man : floor_man_list) {
        const bool comes = hung >= 1 && engine::Random::Range(1, 100) < hung * 10;
        if (comes) {
            man->node().SetActive(true);
            man->OnCreateObj();
        } else {
            man->node().SetActive(false);
        }
    }
}

// At gallery level 3, page 3 has no overlay, page 4 a working button, and page 5 a disabled one
// with the hint.
void GalleryWall::ShowLevelUp(int page, const GalleryLooks& looks, bool gray) {
    if (!unlock) return;
    const bool locked = GameData::gallery_level < page;
    unlock->SetActive(locked);
    if (!locked) return;
    // Awards begin with page 2, which has index 0.
    if (unlock_award) unlock_award->SetSprite(At(looks.upgrade_list, page - 2).sprite);
    const bool next = page - GameData::gallery_level == 1;
    if (level_up) level_up->SetInteractable(next);
    if (level_up_image) level_up_image->grey = next ? false : gray;
    if (level_up_hint) level_up_hint->SetActive(!next);
    const Config_Level* price = ConfigManager::level_manager ? ConfigManager::level_manager->GetData(page) : nullptr;
    // A page without a price row gets an empty label.
    if (level_up_price) level_up_price->text = price ? CoinText::Show(price->price, 100000) : "";
}

// Leaves the overlay alone; ShowLevelUp decides on that.
void GalleryWall::SetShown(bool shown) {
    if (wall) wall->SetActive(shown);
    if (floor) floor->SetActive(shown);
}
