/*
 * Runs the gallery on two walls that take turns: one shows the current page, the other slides in
 * with the next. Configure must supply the look paths before Awake loads them and wires the parts.
 * Update turns touches and arrow keys into page turns, and isCanChange holds off further turns and
 * frame taps until a slide ends. A purchase starts in ShowUnlock or OnUnlockWall, which store the
 * offer; OnUnlockFrame pays for it in one ProgressBatch and shows the result in the same dialog.
 */
#include "game/gallery/GalleryPanel.h"

#include <algorithm>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/layout/LayoutAttributes.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/scene/PartFinder.h"
#include "engine/scene/Screen.h"
#include "engine/scene/Tween.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/config/ConfigManager.h"
#include "game/config/Texts.h"
#include "game/core/AndroidTools.h"
#include "game/core/CoinText.h"
#include "game/core/GameData.h"
#include "game/core/HomeScreen.h"
#include "game/core/MediaManager.h"
#include "game/core/ProgressBatch.h"
#include "game/gallery/GalleryFrame.h"
#include "game/services/SDKManager.h"
#include "game/services/VIDEOID.h"

namespace {

std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> items;
    std::stringstream in(text);
    // Empty items are dropped, so a trailing comma or an empty attribute adds no path.
    for (std::string item; std::getline(in, item, ',');)
        if (!item.empty()) items.push_back(item);
    return items;
}

// Decoded when first drawn: ten pages of looks and every figure are more than one page shows.
std::shared_ptr<engine::Sprite> LoadSprite(const std::string& path) {
    return engine::Sprite::OfResource(path, "the gallery");
}

// A path without a slash is kept whole, because npos + 1 wraps to 0.
std::string NameOf(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

void Bind(engine::Node* node, std::function<void()> handler) {
    auto* button = node ? node->GetComponent<engine::Button>() : nullptr;
    if (button) button->AddListener(std::move(handler));
    else if (node) engine::Log::Error("the gallery's " + node->Path() + " is not a button");
}

bool Within(const engine::Node* node, const engine::Node& ancestor) {
    // The walk starts at the node itself, so a node lies within itself; a null node lies within
    // nothing.
    for (const engine::Node* n = node; n; n = n->parent())
        if (n == &ancestor) return true;
    return false;
}

}  // namespace

GalleryPanel* GalleryPanel::instance = nullptr;

std::string GalleryPanel::AmountText(std::int64_t amount) { return CoinText::Show(amount, kAmountShortAbove); }

int GalleryPanel::ViewerCount() {
    int viewers = 0;
    for (int id : GameData::gallery_show) {
        if (id <= 0) continue;
        const Config_Texture* picture =
            ConfigManager::config_texture ? ConfigManager::config_texture->GetData(id) : nullptr;
        // Each hung picture adds its level times a fresh random number: level 3 with a draw of 4
        // adds 12. The total can therefore differ between calls while the same pictures hang.
        if (picture) viewers += picture->level * engine::Random::Range(kViewersMin, kViewersMax);
    }
    return viewers;
}

GalleryPanel::~GalleryPanel() { OnDestroy(); }

void GalleryPanel::OnDestroy() {
    // Another gallery may have taken over instance by now, and then it must stay. The destructor
    // calls this as well; a second run changes nothing.
    if (instance == this) instance = nullptr;
}

void GalleryPanel::Configure(const engine::LayoutAttributes& a) {
    wall_paths_ = SplitList(a.Get("walls"));
    floor_paths_ = SplitList(a.Get("floors"));
    frame_paths_ = SplitList(a.Get("frames"));
    award_paths_ = SplitList(a.Get("awards"));
}

// --- opening

void GalleryPanel::Awake() {
    instance = this;
    const engine::PartFinder parts(node(), "the gallery");
    // Figures and looks are loaded first because the walls are given both below.
    LoadFigures();
    LoadLooks();
    picker_.Attach(parts.Find("select_slider"));
    wall_one.Attach(parts.Find("wall_one"), parts.Find("floor/floor_one"), parts.Find("unlock_one"), &man_dict);
    wall_two.Attach(parts.Find("wall_two"), parts.Find("floor/floor_two"), parts.Find("unlock_two"), &man_dict);
    online_income = parts.Find<engine::Label>("coin/online/text");
    viewer_count = parts.Find<engine::Label>("coin/veiwer/text");
    page_text = parts.Find<engine::Label>("coin/page/text");
    // Read before the first ShowLevelUp, which is handed this value here and again at each page
    // turn.
    if (wall_one.level_up_image) gray = wall_one.level_up_image->grey;
    // Only wall one is filled now; the first page turn fills and shows wall two.
    wall_one.Refresh(current_page, looks);
    wall_one.ShowLevelUp(current_page, looks, gray);
    for (GalleryWall* wall : {&wall_one, &wall_two})
        if (wall->level_up) wall->level_up->AddListener([this] { OnUnlockWall(); });
    unlock.Attach(parts.Find("lock_panel"), "btn_unlock");
    if (unlock.button) unlock.button->AddListener([this] { OnUnlockFrame(); });
    get_coin_panel.Attach(parts.Find("coin_panel"), "");
    // Comes after both Attach calls, since it moves the panels they found out of the gallery.
    RaiseDialogs();
    ShowOnlineIncome();
    ShowViewerCount();
    right = parts.Find("right");
    left = parts.Find("left");
    Bind(right, [this] { OnRightClick(); });
    Bind(left, [this] { OnLeftClick(); });
    ShowPageControls();
}

void GalleryPanel::OnEnable() {
    // The first showing is the opening itself.
    if (!initialised_) {
        initialised_ = true;
        return;
    }
    // On later showings the income may have changed, and the viewers are drawn anew.
    ShowOnlineIncome();
    ShowViewerCount();
}

void GalleryPanel::LoadFigures() {
    man_dict.clear();
    for (const std::string& path : engine::Resources::List("man"))
        if (auto sprite = LoadSprite(path)) man_dict[NameOf(path)] = std::move(sprite);
}

void GalleryPanel::LoadLooks() {
    // Emptied first, so that loading again does not append to the old looks.
    looks = {};
    for (const auto& [paths, list] :
         {std::pair{&wall_paths_, &looks.wall_list}, std::pair{&floor_paths_, &looks.floor_list},
          std::pair{&frame_paths_, &looks.frame_list}}) {
        if (std::ssize(*paths) != kPages)
            engine::Log::Error("the gallery needs " + std::to_string(kPages) + " wall, floor and frame looks, has " +
                               std::to_string(paths->size()));
        // A look that fails to load still takes its place in the list, so the ones after it keep
        // their positions.
        for (const std::string& path : *paths) list->push_back(LoadSprite(path));
    }
    if (std::ssize(award_paths_) != kPages - 1)
        engine::Log::Error("the gallery needs an award picture for each level from 2 to 10, has " +
                           std::to_string(award_paths_.size()));
    for (const std::string& path : award_paths_) {
        auto sprite = LoadSprite(path);
        if (sprite && sprite->bitmap())
            sprite->bitmap()->pointFilter = true;  // a pixel picture stays crisp when enlarged
        // Added even without a sprite, because LevelAward finds an award by its position.
        looks.upgrade_list.push_back({NameOf(path), std::move(sprite)});
    }
}

// The dialogs cover the whole home screen, its top and tab bars too, and stay under the
// home screen's own dialogs (the reward pop-up opens over a level-up's result).
void GalleryPanel::RaiseDialogs() {
    engine::Node* screen = node().parent();
    if (!screen) return;
    // Finds the highest of the gallery and the two bars, then stacks the dialogs above it: with
    // indices 2, 4 and 5 they go to 6 and 7.
    int above = node().SiblingIndex();
    for (const char* bar : {"top", "bottom"})
        if (engine::Node* n = screen->Find(bar)) above = std::max(above, n->SiblingIndex());
    for (engine::Node* dialog : {unlock.panel, get_coin_panel.panel}) {
        if (!dialog) continue;
        // The gallery may be popping in from scale 0 right now: place by layout, not by looks.
        const engine::Vec2 at = node().localPosition() + dialog->localPosition();
        // From here the dialog's position counts from the screen, which is why the gallery's own
        // offset was added: 100 and 20 give 120.
        dialog->SetParent(*screen, false);
        dialog->SetLocalPosition(at);
        dialog->SetSiblingIndex(++above);
    }
}

// --- income labels

void GalleryPanel::ShowOnlineIncome() {
    if (online_income) online_income->text = AmountText(GameData::online_income_coin());
}

void GalleryPanel::ShowViewerCount() {
    if (viewer_count) viewer_count->text = Texts::Format("gallery_viewers", {{"count", std::to_string(ViewerCount())}});
}

// --- buying frames and levels

void GalleryPanel::ShowUnlock(const std::string& message, bool withButton, int frameIndex, std::int64_t price,
                              GalleryFrame* frame) {
    unlock.Show(message, withButton);
    unlock_frame_index = frameIndex;
    unlock_frame_coin = price;
    // A frame here makes the confirmation a frame purchase; null would make it a level purchase.
    unlock_frame = frame;
}

void GalleryPanel::HideUnlock() {
    MediaManager::Play("button");
    unlock.Hide();
}

void GalleryPanel::OnUnlockWall() {
    const Config_Level* row =
        ConfigManager::level_manager ? ConfigManager::level_manager->GetData(current_page) : nullptr;
    if (!row) {
        engine::Log::Error("gallery: no price for level " + std::to_string(current_page));
        return;
    }
    // Kept so that the confirmation charges the price the message shows.
    level_cost = row->price;
    unlock.Show(Texts::Format("gallery_level_ask", {{"price", AmountText(level_cost)}}), true);
    // Clears any earlier frame offer, so that OnUnlockFrame buys the level.
    unlock_frame = nullptr;
}

void GalleryPanel::OnUnlockFrame() {
    if (unlock.busy()) return;  // the result of this offer is on its way
    // Stays a shortfall unless one of the purchases below goes through.
    Purchase result = Purchase::Shortfall;
    if (unlock_frame) {
        MediaManager::Play("button");
        if (GameData::coin >= unlock_frame_coin) {
            // When the store fails, the dialog just closes. UnlockFrame comes after the commit, so
            // the frame then still shows its lock.
            if (!BuyFrame()) return unlock.Hide();
            unlock_frame->UnlockFrame();
            result = Purchase::Frame;
        }
    } else if (GameData::coin >= level_cost) {
        if (!BuyLevel()) return unlock.Hide();
        // The level is stored by now, so the wall is redrawn and its level-up offer removed
        // without waiting for the dialog's result.
        ShownWall().Refresh(current_page, looks);
        if (ShownWall().unlock) ShownWall().unlock->SetActive(false);
        result = Purchase::Level;
    }
    ShowPurchaseResult(result);
}

// Paid, opened and counted in one commit; false when the store could not keep it, and then
// nothing changed.
bool GalleryPanel::BuyFrame() {
    // Opened before the first change, because the batch copies the progress it puts back if the
    // commit fails.
    ProgressBatch purchase("frame purchase");
    // SetCoin takes a change and not a new total: a price of 500 is passed as -500.
    GameData::SetCoin(-unlock_frame_coin);
    GameData::ChangeGalleryShow(unlock_frame_index, 0);
    GameData::UnlockCount();
    return purchase.Commit();
}

// The award picture opens with the level it comes with, not when its message shows.
bool GalleryPanel::BuyLevel() {
    ProgressBatch purchase("gallery level purchase");
    GameData::SetCoin(-level_cost);
    GameData::GalleryLevelUp();
    // An empty record opens the picture; one that exists already may hold painting.
    if (const GalleryLooks::Award* award = LevelAward(); award && !engine::Prefs::HasKey(award->name))
        engine::Prefs::SetString(award->name, "");
    // The award's record is written before this commit, so that it reaches the store together with
    // the level and the payment.
    return purchase.Commit();
}

const GalleryLooks::Award* GalleryPanel::LevelAward() const {
    // Level 1 has no award: page 2 maps to entry 0 and page 10 to entry 8, while page 1 gives -1
    // and so null.
    const int award = current_page - 2;
    if (award < 0 || award >= std::ssize(looks.upgrade_list)) return nullptr;
    return &looks.upgrade_list[static_cast<size_t>(award)];
}

void GalleryPanel::ShowPurchaseResult(Purchase result) {
    // Runs once the box has shrunk to nothing. A shortfall and a frame return from the switch;
    // only a level goes on to hand its award picture to the home screen.
    unlock.ShowResult([this, result] {
        switch (result) {
            case Purchase::Shortfall:
                unlock.SetMessage(Texts::Get("coins_short"));
                return;
            case Purchase::Frame:
                unlock.SetMessage(Texts::Get("frame_unlocked"));
                return;
            case Purchase::Level:
                break;
        }
        if (const GalleryLooks::Award* picture = LevelAward())
            if (HomeScreen* home = HomeScreen::Current()) home->OnGetTexture(picture->sprite);
        unlock.SetMessage(Texts::Get("gallery_levelled"));
    });
}

// --- free coins

void GalleryPanel::ShowCoinPanel() {
    MediaManager::Play("button");
    // Widened before multiplying, so that the product is worked out in 64 bits.
    const std::int64_t day = static_cast<std::int64_t>(GameData::gallery_login_income()) * kFreeCoinMinutes;
    get_coin_panel.Show(Texts::Format("day_income_video", {{"amount", AmountText(day)}}), false);
}

void GalleryPanel::HideCoinPanel() {
    MediaManager::Play("button");
    get_coin_panel.Hide();
}

void GalleryPanel::GetCoinClick() {
    MediaManager::Play("button");
    SDKManager* sdk = SDKManager::GetInstance();
    if (!sdk) return;
    // The video may end after the gallery is gone: only a gallery that still exists pays.
    sdk->ShowVideo(
        VIDEOID::free_coin,
        [] {
            if (SDKManager* services = SDKManager::GetInstance()) services->SetEvent("free_coin");
            if (!instance) return;
            // The coins are paid after the dialog has gone, and the amount is worked out again at
            // that moment instead of being carried over from the offer.
            instance->get_coin_panel.Hide([] {
                const std::int64_t day = static_cast<std::int64_t>(GameData::gallery_login_income()) * kFreeCoinMinutes;
                if (HomeScreen* home = HomeScreen::Current()) home->OnGetCoin(day);
            });
        },
        [] { TkFramework::AndroidTools::Instance().ShowToast(Texts::Get("video_failed")); });
}

// --- pages

void GalleryPanel::OnRightClick() {
    if (!isCanChange) return;
    // Cleared before the turn starts, so a second tap during the slide is ignored. The end of the
    // slide sets it again.
    isCanChange = false;
    NextPage();
}

void GalleryPanel::OnLeftClick() {
    if (!isCanChange) return;
    isCanChange = false;
    PrevPage();
}

void GalleryPanel::ShowPageControls() {
    if (left) left->SetActive(current_page > 1);
    if (right) right->SetActive(current_page < kPages);
    if (page_text) page_text->text = std::to_string(current_page) + "/" + std::to_string(kPages);
}

void GalleryPanel::ChangePage(int step) {
    const int page = current_page + step;
    if (page < 1 || page > kPages) {
        // The callers have cleared the flag already; without this reset a step past either end
        // would block page turns for good.
        isCanChange = true;
        return;
    }
    // The picker works for a frame of the page that is leaving, so it closes before the turn.
    HideSelectSlider();
    // The next page moves everything left: the old wall goes to -kPageWidth while the new one
    // starts at +kPageWidth. The previous page mirrors this.
    const float d = step > 0 ? -kPageWidth : kPageWidth;
    current_page = page;
    ShowPageControls();
    // Both walls are picked before current_wall flips, while ShownWall is still the one that
    // leaves.
    GalleryWall& out = ShownWall();
    GalleryWall& in = OtherWall();
    current_wall = current_wall == 1 ? 2 : 1;
    // Filled before it is shown, so that it does not slide in with the page it held before.
    in.Refresh(current_page, looks);
    in.SetShown(true);
    Slide(out.floor, in.floor, d, false);
    in.ShowLevelUp(current_page, looks, gray);
    Slide(out.unlock, in.unlock, d, false);
    // The three slides take equally long; only this one carries the completion, so a turn ends
    // once.
    Slide(out.wall, in.wall, d, true);
}

// Moves `out` to x = d and brings `in` from x = -d to 0; the last slide ends the turn.
void GalleryPanel::Slide(engine::Node* out, engine::Node* in, float d, bool last) {
    if (out) engine::Tween::MoveLocal(*out, {d, out->localPosition().y}, kSlideSeconds).SetEase(engine::Ease::Linear);
    if (!in) return;
    in->SetLocalPosition({-d, in->localPosition().y});
    auto tween = engine::Tween::MoveLocal(*in, {0, in->localPosition().y}, kSlideSeconds).SetEase(engine::Ease::Linear);
    if (!last) return;
    // ChangePage has flipped current_wall already, so the other number is the wall that leaves: a
    // 2 here means wall one goes.
    const int outWall = current_wall == 1 ? 2 : 1;
    tween.OnComplete([this, outWall] {
        GalleryWall& gone = outWall == 1 ? wall_one : wall_two;
        // The old wall is hidden only after it has slid out, and page turns open again after that.
        gone.SetShown(false);
        if (gone.unlock) gone.unlock->SetActive(false);
        isCanChange = true;
    });
}

// --- swipes, arrow keys and the picker's outside presses

void GalleryPanel::Update() {
    // Keys come before the touch check, which returns early when nothing touches the screen.
    TurnPageByKeys();
    const engine::Touch* t = engine::Input::FindTouch(0);
    if (!t) return;
    if (!isCanChange) {
        // A press during a slide turns nothing when it lifts.
        if (t->phase == engine::TouchPhase::Began) isPosCan = false;
        return;
    }
    if (t->phase == engine::TouchPhase::Began) OnPress(t->position);
    else if (t->phase == engine::TouchPhase::Ended) OnRelease(t->position);
}

void GalleryPanel::OnPress(engine::Vec2 p) {
    last_x = p.x;
    // TakesFrameTaps measures from this point to tell a tap from a drag.
    press_at_ = p;
    // Called even when a dialog covers the gallery, because it also forgets the frame whose picker
    // an earlier press closed, and ToggleSelectSlider relies on that.
    const bool inPickerBand = picker_.OnPress(p);
    // A dialog over the gallery takes the press: nothing behind it turns.
    if (!OnThisScreen(p)) {
        isPosCan = false;
        return;
    }
    // A swipe must begin above kSwipeFloor and outside the shown picker.
    isPosCan = p.y > kSwipeFloor && !inPickerBand;
}

void GalleryPanel::OnRelease(engine::Vec2 p) {
    if (!isPosCan) return;
    isPosCan = false;
    // A move of exactly kSwipePixels turns nothing. The page is checked here too, so a swipe past
    // either end leaves isCanChange alone.
    if (p.x < last_x - kSwipePixels && current_page < kPages) {
        isCanChange = false;
        NextPage();
    } else if (p.x > last_x + kSwipePixels && current_page > 1) {
        isCanChange = false;
        PrevPage();
    }
}

bool GalleryPanel::OnThisScreen(engine::Vec2 p) const {
    const engine::Node* hit = engine::EventSystem::Get().Raycast(p, true);
    // A press that hits nothing counts as the gallery's own, so a swipe can start on empty
    // background.
    return !hit || Within(hit, node());
}

bool GalleryPanel::TakesFrameTaps() const {
    if (!isCanChange) return false;
    // A press that slid away before lifting is a drag or a swipe, not a tap, even when it
    // lifts on the frame it began on.
    const engine::Touch* t = engine::Input::FindTouch(0);
    // Without a touch there is no movement to measure and the tap counts; a distance of exactly
    // kDragThreshold is already a drag.
    return !(t && engine::Vec2::Distance(t->position, press_at_) >= engine::EventSystem::kDragThreshold);
}

// An arrow key acts as a tap on its arrow, when that arrow is there to be tapped.
void GalleryPanel::TurnPageByKeys() {
    // With both keys pressed in one update the right one wins, because its turn clears isCanChange
    // before the left is tried.
    if (engine::Input::keyPressed(engine::Key::Right) && Usable(right)) OnRightClick();
    if (engine::Input::keyPressed(engine::Key::Left) && Usable(left)) OnLeftClick();
}

bool GalleryPanel::Usable(engine::Node* control) const {
    if (!control || !control->activeInHierarchy()) return false;
    // Tests the control's centre: x 100 and width 40 give 120. If something else is hit there, a
    // tap would not reach the arrow, so the key does nothing either.
    const engine::Rect r = engine::Screen::ScreenRect(*control);
    return Within(engine::EventSystem::Get().Raycast({r.x + r.w / 2, r.y + r.h / 2}, true), *control);
}

// --- the frame picker

void GalleryPanel::ShowSelectSlider(GalleryFrame& frame) { picker_.ShowSelectSlider(frame); }

void GalleryPanel::ToggleSelectSlider(GalleryFrame& frame) { picker_.ToggleSelectSlider(frame); }

void GalleryPanel::HideSelectSlider() { picker_.HideSelectSlider(); }

void GalleryPanel::ChangeFrameShow(int id) {
    // The picker has already updated the chosen frame; these are the other slots the picture was
    // taken from, redrawn as empty.
    for (int s : picker_.ChangeFrameShow(id)) RefreshSlot(s);
    ShowViewerCount();
}

void GalleryPanel::RefreshSlot(int slot) {
    // Both walls are searched, since the hidden one may still hold a frame for this slot. A slot
    // on neither wall is passed over.
    for (GalleryWall* wall : {&wall_one, &wall_two})
        for (GalleryFrame* frame : wall->frame_list)
            if (frame->GetIndex() == slot) frame->SetFrame(slot);
}
