/*
 * Runs the dialog that opens a locked picture by video or coins, or tells the player how else it
 * is won. OnEnable reads the route from the HomeScreen and the picture from GameData, which
 * TextureCell fills before it asks for the dialog. A successful OnBuyByAd or OnBuy normally leads
 * to OnUnlock, which stores the unlock, presents the picture and closes through OnGiveUp. The
 * closing_ flag blocks the buttons from the start of closing until the next OnEnable.
 */
#include "game/catalogue/UnlockPanel.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/scene/PartCheck.h"
#include "engine/scene/PartFinder.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/catalogue/TextureCell.h"
#include "game/config/ConfigManager.h"
#include "game/config/Texts.h"
#include "game/core/AndroidTools.h"
#include "game/core/CoinText.h"
#include "game/core/GameData.h"
#include "game/core/HomeScreen.h"
#include "game/core/MediaManager.h"
#include "game/core/ProgressBatch.h"
#include "game/picture/GreyTexture.h"
#include "game/services/SDKManager.h"
#include "game/services/VIDEOID.h"

namespace {

constexpr const char* kVideoOffer = "unlock_video";
constexpr const char* kEvents = "unlock_events";
constexpr const char* kGallery = "unlock_gallery";
constexpr const char* kSignIn = "unlock_sign_in";
constexpr const char* kNotEnoughCoins = "unlock_coins_short";
constexpr const char* kVideoFailed = "video_failed";

// ShowRoute compares these with the number from the home screen. There is no 0, since TextureCell
// treats a picture with ilock 0 as open.
enum Route { kVideo = 1, kCoins = 2, kGalleryLevel = 3, kDailySignIn = 4 };

void SetActive(engine::Node* node, bool active) {
    if (node) node->SetActive(active);
}

// An unlock is the picture's empty progress record; one that exists already holds painting.
void StoreUnlock(const std::string& name) {
    if (!engine::Prefs::HasKey(name)) engine::Prefs::SetString(name, "");
}

}  // namespace

std::string UnlockPanel::PriceText(std::int64_t price) { return CoinText::Show(price, kPriceShortFrom - 1); }

// Image/picture and Image/btn_ok are optional; the code that uses them copes with null.
void UnlockPanel::RequireParts(engine::PartCheck& parts) const {
    parts.Child("Image").Child<engine::Label>("Image/Text", "Label").Child("Image/btn_ad").Child("Image/btn_buy");
}

void UnlockPanel::Awake() {
    const engine::PartFinder parts(node(), "the unlock dialog");
    bg = parts.Find("Image");
    content = parts.Find<engine::Label>("Image/Text");
    btn_ad = parts.Find("Image/btn_ad");
    btn_buy = parts.Find("Image/btn_buy");
    engine::Node* picture = node().Find("Image/picture");
    picture_ = picture ? picture->GetComponent<engine::Image>() : nullptr;
    btn_ok_ = node().Find("Image/btn_ok");
}

// The video callback keeps a weak pointer to this flag, so a reward that arrives after the dialog
// is destroyed takes the StoreUnlock path and does not touch this object.
void UnlockPanel::OnDestroy() { *alive_ = false; }

void UnlockPanel::OnEnable() {
    closing_ = false;
    if (bg) {
        // Stops a closing tween still under way, so that two tweens do not drive the same scale.
        box_tween_.Kill();
        bg->SetLocalScale({0, 0});
        box_tween_ = engine::Tween::Scale(*bg, {kBoxScale, kBoxScale}, kOpenSeconds);
    }
    if (const HomeScreen* home = HomeScreen::Current()) ShowRoute(home->UnlockRoute());
    ShowPicture();
}

void UnlockPanel::ShowRoute(int type) {
    switch (type) {
        case kVideo:
            // Without is_has_a the video route offers no button to buy, just the events message.
            return GameData::is_has_a ? InitWithAd() : OnUnActivity();
        case kCoins:
            return InitWithCoin();
        case kGalleryLevel:
            return OnUnGallery();
        case kDailySignIn:
            return OnUnLogin();
        default:
            return;  // no route of this dialog: it shows what it showed
    }
}

void UnlockPanel::Show(const std::string& message, bool ad, bool buy) {
    if (content) content->text = message;
    SetActive(btn_ad, ad);
    SetActive(btn_buy, buy);
    // The OK button takes their place when neither offer is shown.
    SetActive(btn_ok_, !ad && !buy);
}

void UnlockPanel::InitWithAd() { Show(Texts::Get(kVideoOffer), true, false); }
void UnlockPanel::OnUnActivity() { Show(Texts::Get(kEvents), false, false); }
void UnlockPanel::OnUnGallery() { Show(Texts::Get(kGallery), false, false); }
void UnlockPanel::OnUnLogin() { Show(Texts::Get(kSignIn), false, false); }

void UnlockPanel::InitWithCoin() {
    const Config_Price* price = Price();
    // Without a price the picture cannot be bought: it is only to be won.
    if (!price) return OnUnActivity();
    Show(Texts::Format("unlock_coins", {{"price", PriceText(price->price)}}), false, true);
}

const Config_Price* UnlockPanel::Price() const {
    const HomeScreen* home = HomeScreen::Current();
    // With no home screen the level is 0. A level without a row in the price table gives null,
    // which callers must handle.
    const int level = home ? home->UnlockLevel() : 0;
    const Config_Price* price = ConfigManager::price_manager ? ConfigManager::price_manager->GetData(level) : nullptr;
    if (!price) engine::Log::Error("no unlock price for pictures of level " + std::to_string(level));
    return price;
}

// The picture the player is about to open, grey as it will first show.
void UnlockPanel::ShowPicture() {
    if (!picture_ || !GameData::unlock_name || !GameData::unlock_path) return;
    const auto image = engine::Resources::LoadBitmap("Textures/" + *GameData::unlock_path + *GameData::unlock_name);
    // A missing image clears the sprite, so the picture from an earlier opening does not linger.
    picture_->sprite = image ? engine::Sprite::Of(GreyTexture(*image)) : nullptr;
}

void UnlockPanel::OnBuyByAd() {
    if (closing_) return;
    MediaManager::Play("button");
    SDKManager* sdk = SDKManager::GetInstance();
    if (!sdk || !GameData::unlock_name) return;
    const std::string name = *GameData::unlock_name;
    sdk->ShowVideo(
        VIDEOID::get_texture,
        [alive = std::weak_ptr<bool>(alive_), this, name] {
            // The player watched it: the picture opens even if the dialog is gone meanwhile.
            if (const auto live = alive.lock(); live && *live) OnUnlock();
            else StoreUnlock(name);
            if (SDKManager* services = SDKManager::GetInstance()) services->SetEvent("get_texture");
        },
        [] { TkFramework::AndroidTools::Instance().ShowToast(Texts::Get(kVideoFailed)); });
}

void UnlockPanel::OnBuy() {
    if (closing_) return;
    const Config_Price* price = Price();
    if (!price) return;
    // With 250 coins and a price of 300 this swaps the offer for a message and hides both buy
    // buttons; exactly 300 is enough.
    if (GameData::coin < price->price) {
        Show(Texts::Get(kNotEnoughCoins), false, false);
        return;
    }
    if (!GameData::unlock_name) return;
    ProgressBatch purchase("picture purchase");
    // SetCoin takes a change, hence the minus. The charge and the unlock record are made inside
    // one batch, and a failed Commit closes the dialog without presenting the picture.
    GameData::SetCoin(-price->price);
    StoreUnlock(*GameData::unlock_name);
    if (!purchase.Commit()) return OnGiveUp();
    OnUnlock();
}

void UnlockPanel::OnUnlock() {
    MediaManager::Play("button");
    if (!GameData::unlock_name || !GameData::unlock_path) return;
    // The lock mark's cell may have been reused for another picture since the tap.
    for (engine::Node* n = GameData::unlock; n; n = n->parent())
        if (auto* cell = n->GetComponent<TextureCell>()) {
            // The nearest TextureCell above the lock mark tells which picture that view shows now;
            // under another name, the lock belongs to that picture and stays.
            if (cell->picture().name == *GameData::unlock_name) GameData::unlock->SetActive(false);
            break;
        }
    // After a coin purchase the record already exists and this changes nothing; on the video route
    // it is written here.
    StoreUnlock(*GameData::unlock_name);
    if (HomeScreen* home = HomeScreen::Current())
        if (!home->UnlockTexture(*GameData::unlock_path, *GameData::unlock_name))
            engine::Log::Error("no picture Textures/" + *GameData::unlock_path + *GameData::unlock_name +
                               " to present");
    OnGiveUp();
}

void UnlockPanel::OnGiveUp() {
    if (closing_) return;
    // Set before the tween starts, so a second tap during the shrink neither buys nor closes
    // again.
    closing_ = true;
    MediaManager::Play("button");
    if (!bg) {
        node().SetActive(false);
        return;
    }
    engine::Node* panel = &node();
    box_tween_.Kill();
    box_tween_ = engine::Tween::Scale(*bg, {0, 0}, kCloseSeconds);
    // The node is switched off only once the box has shrunk; doing it earlier would hide the
    // animation.
    box_tween_.OnComplete([panel] { panel->SetActive(false); });
}
