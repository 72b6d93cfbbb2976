/*
 * Runs the home screen: it wires up the layout's parts, switches the tabs, keeps the coin counters
 * current and decides what greets the player. Awake sets this up in a fixed order, and the
 * sign-in, offline-income and reward dialogs are handed to the login, logout and reward members.
 * Payments go into GameData first and the pop-up then shows what was given. Callbacks that can
 * outlast the screen go through the static instance, which OnDestroy clears.
 */
#include "game/home/MainSceneManager.h"

#include "engine/image/Bitmap.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/scene/PartFinder.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Screen.h"
#include "engine/scene/Tween.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/BackTarget.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/catalogue/ClassifyScroller.h"
#include "game/config/Texts.h"
#include "game/core/AndroidTools.h"
#include "game/core/CoinText.h"
#include "game/core/GameData.h"
#include "game/core/MediaManager.h"
#include "game/core/ProgressEvents.h"
#include "game/core/SceneId.h"
#include "game/core/TimeTools.h"
#include "game/picture/GreyTexture.h"
#include "game/services/SDKManager.h"
#include "game/services/VIDEOID.h"
#include "game/ui/ConfirmDialog.h"

namespace {

constexpr const char* kHome = "the home screen";

void SetActive(engine::Node* node, bool active) {
    if (node) node->SetActive(active);
}

}  // namespace

MainSceneManager* MainSceneManager::instance = nullptr;

// Covers a screen deleted without an earlier OnDestroy. If it did run, the subscription is already
// 0 and instance no longer points here.
MainSceneManager::~MainSceneManager() { OnDestroy(); }

void MainSceneManager::OnDestroy() {
    if (progress_subscription_) ProgressEvents::Unsubscribe(progress_subscription_);
    progress_subscription_ = 0;
    // Cleared only if it is still this screen: a new home screen may have put itself there before
    // the old one goes.
    if (instance == this) instance = nullptr;
    Unregister(this);
}

std::string MainSceneManager::CoinCounterText(std::int64_t coin) {
    return CoinText::Show(coin, kCoinTextShortFrom - 1);
}

// --- opening

void MainSceneManager::Awake() {
    instance = this;
    Register(this);
    FindParts();
    const engine::PartFinder parts(node(), kHome);
    PrepareTopBar();
    PrepareTabBar();
    // Back from one of the player's own pictures, the home screen is where it was chosen.
    if (GameData::texture_id == kCreationId) SelectTab(kMakerTab);
    reward.Attach(parts.Find("RewardPanel"));
    // Comes before Arrive and ShowAdButtons: both use the panel pointer stored here, and Show does
    // nothing without it.
    logout.Prepare(parts.Find("LogoutIncome"));
    // The board may have moved the world camera; the home screen's world is centred.
    engine::Screen::SetCameraPosition({0, 0});
    // Under every dialog of the screen: with nothing open, the back key asks to leave the game.
    node().AddComponent<engine::BackTarget>().SetAction([this] { OnBackKey(); });
    Arrive();
    GreetOrCloseBanner();
    // The kind of change is ignored, so any progress event rewrites the counters. OnDestroy must
    // unsubscribe, because the callback holds this.
    progress_subscription_ = ProgressEvents::Subscribe([this](ProgressChange) { RefreshCoin(); });
    RefreshCoin();
    ShowAdButtons();
    if (auto* catalogue = ClassifyScroller::Of(parts.Find("MainUIManager/ClassifyScroller"))) catalogue->InitScroller();
}

void MainSceneManager::FindParts() {
    const engine::PartFinder parts(node(), kHome);
    main_ui = parts.Find("MainUIManager");
    gallery_ui = parts.Find("GalleryPanel");
    produce_ui = parts.Find("ProducePanel");
    option_ui = parts.Find("OptionPanel");
    const engine::PartFinder gallery(gallery_ui, kHome);
    coin_text = gallery.Find<engine::Label>("coin/coin_text");
    income_text = gallery.Find<engine::Label>("coin/income_text");
    top_coin_text = engine::PartFinder(parts.Find("top"), kHome).Find<engine::Label>("coin/coin_text");
    unlock_panel = parts.Find("UnlockPanel");
    unlock_coin_text = engine::PartFinder(unlock_panel, kHome).Find<engine::Label>("coin/coin_text");
    ins_panel = parts.Find("InsPanel");
}

void MainSceneManager::PrepareTopBar() {
    const engine::PartFinder parts(node(), kHome);
    engine::Node* top = parts.Find("top");
    login.Attach(parts.Find("LoginAward"), top ? top->Find("btn_login") : nullptr);
    SetActive(login.btn_login_award, false);
    // The button has just been hidden and InitLoginAward shows it again, so it appears when a
    // reward is due.
    if (LoginAwardPanel::IsDue(GameData::today)) login.InitLoginAward();
}

void MainSceneManager::PrepareTabBar() {
    bottom_list.clear();
    const engine::PartFinder tabs(engine::PartFinder(node(), kHome).Find("bottom"), "the tab bar");
    // The position in this list is the tab index. A missing tab is kept as a null entry, so the
    // later ones do not shift.
    for (const char* name : {"btn_hl", "btn_hc", "btn_cz", "btn_sz"})
        bottom_list.push_back(tabs.Find<engine::Image>(name));
    // The second tab is not the one selected at the start, so its grey setting is taken as the
    // look of an unselected tab.
    if (bottom_list[1]) texture_gray = bottom_list[1]->grey;
    current_selected = 0;
}

// What greets the player, the first that applies: the tutorial invitation, the offline
// income, or the sign-in once per process.
void MainSceneManager::Arrive() {
    engine::Node* teach = engine::PartFinder(node(), kHome).Find("TeachPanel");
    if (!engine::Prefs::HasKey("teach")) {
        SetActive(teach, true);
        return;
    }
    // The sign-in is not lost when this comes first: a claim opens the reward pop-up, and
    // CloseReward then checks the sign-in again.
    if (LogoutIncomePanel::Due()) {
        logout.Show();
        return;
    }
    OpenLoginAwardIfDue();
}

void MainSceneManager::GreetOrCloseBanner() {
    // The first home screen of a run stays clean; a return from a picture closes the
    // board's banner and may show an interstitial.
    if (isEnter) {
        isEnter = false;
        return;
    }
    SDKManager* sdk = SDKManager::GetInstance();
    if (!sdk) return;
    sdk->CloseBanner();
    sdk->DrawPage();
}

void MainSceneManager::ShowAdButtons() {
    SetActive(gallery_ui ? gallery_ui->Find("coin/coin_text/btn_get_coin") : nullptr, GameData::is_has_a);
    engine::Node* panel = logout.logout_income_panel;
    engine::Node* video = panel ? panel->Find("btn_get_m") : nullptr;
    SetActive(video, GameData::is_has_a);
    // Alone, the plain claim sits where the player expects the claim, not below a gap.
    engine::Node* plain = panel ? panel->Find("btn_get") : nullptr;
    if (video && plain && !GameData::is_has_a) plain->SetLocalPosition(video->localPosition());
}

// --- coins and tabs

void MainSceneManager::RefreshCoin() {
    const std::string text = CoinCounterText(GameData::coin);
    for (engine::Label* label : {unlock_coin_text, coin_text, top_coin_text})
        if (label) label->text = text;
    if (income_text)
        income_text->text =
            Texts::Format("income_per_minute", {{"income", std::to_string(GameData::gallery_login_income())}});
}

void MainSceneManager::RefreshBottom(int selected) {
    // SelectTab indexes its lists with this number unchecked, so anything outside 0..kTabs-1 stops
    // here.
    if (selected < 0 || selected >= kTabs) return;
    MediaManager::Play("button");
    if (SDKManager* sdk = SDKManager::GetInstance()) sdk->DrawPage();
    engine::Node* panel = SelectTab(selected);
    if (!panel) return;
    panel->SetLocalScale({0, 0});
    engine::Tween::Scale(*panel, {1, 1}, kTabSeconds);
}

// Moves the highlight, then shows the chosen panel and hides the others. Returns the panel when it
// was newly opened, and null when it is missing or already open, so RefreshBottom then plays no
// animation. The old tab is greyed before the new one is lit, so choosing the current tab again
// leaves it lit.
engine::Node* MainSceneManager::SelectTab(int selected) {
    if (bottom_list[current_selected]) bottom_list[current_selected]->grey = texture_gray;
    current_selected = selected;
    if (bottom_list[current_selected]) bottom_list[current_selected]->grey = false;
    engine::Node* panel = Panels()[selected];
    if (!panel || panel->activeSelf()) return nullptr;
    for (engine::Node* other : Panels()) SetActive(other, other == panel);
    return panel;
}

// --- reward pop-up

void MainSceneManager::OpenReward() { reward.OpenReward(); }

void MainSceneManager::CloseReward() {
    reward.CloseReward([] {
        if (instance) instance->OpenLoginAwardIfDue();
    });
}

// The coins are booked before the pop-up is queued, so they do not depend on the player closing
// it.
void MainSceneManager::OnGetCoin(std::int64_t count) {
    GameData::SetCoin(count);
    reward.Queue(Reward{"coin", count, CoinIcon()});
    OpenReward();
}

void MainSceneManager::OnGetTexture(std::shared_ptr<engine::Sprite> texture) {
    reward.Queue(Reward{"hz", 1, std::move(texture)});
    OpenReward();
}

// False when the bitmap cannot be loaded, and then nothing is shown. t_path and t_name are joined
// as they are, so a folder in t_path must bring its own trailing slash.
bool MainSceneManager::UnlockTexture(const std::string& t_path, const std::string& t_name) {
    const auto picture = engine::Resources::LoadBitmap("Textures/" + t_path + t_name);
    if (!picture) return false;
    reward.ShowPicture(GreyTexture(*picture));
    return true;
}

void MainSceneManager::OpenUnlockPanel(int route, int level) {
    unlock_texture_type = route;
    unlock_texture_level = level;
    if (unlock_panel) unlock_panel->SetActive(true);
}

// --- offline income

void MainSceneManager::PayLogoutIncome(std::int64_t amount) { reward.Queue(Reward{"coin", amount, CoinIcon()}); }

// The plain claim, at times 1. Claim books the coins, PayLogoutIncome just queues their pop-up
// entry, and the pop-up opens once the panel is hidden. With nothing waiting, Claim returns false
// and neither callback runs.
void MainSceneManager::OnGetLogoutIncome() {
    logout.Claim(
        1, [this](std::int64_t amount) { PayLogoutIncome(amount); },
        [] {
            if (instance) instance->OpenReward();
        });
}

void MainSceneManager::OnGetLogoutIncomeM() {
    SDKManager* sdk = SDKManager::GetInstance();
    if (!sdk) return;
    // The video may end after the home screen is gone: only a screen that still exists is paid.
    sdk->ShowVideo(
        VIDEOID::logout_income,
        [] {
            // The multiplier and the waiting coins are read from the screen that exists now, so
            // both come from the same Prepare.
            MainSceneManager* home = instance;
            if (!home) return;
            const bool paid = home->logout.Claim(
                home->logout.logout_m, [home](std::int64_t amount) { home->PayLogoutIncome(amount); },
                [] {
                    if (instance) instance->OpenReward();
                });
            if (!paid) return;
            if (SDKManager* services = SDKManager::GetInstance()) services->SetEvent("logout_income");
        },
        [] { TkFramework::AndroidTools::Instance().ShowToast(Texts::Get("video_failed")); });
}

// --- sign-in

void MainSceneManager::OpenLoginAwardIfDue() {
    if (isOpenLoginAward && LoginAwardPanel::IsDue(TkFramework::TimeTools::GetShortDate())) OpenLoginAward();
}

void MainSceneManager::OpenLoginAward() {
    // Cleared at the opening, so later checks from CloseReward do not bring the dialog up again.
    isOpenLoginAward = false;
    login.OpenLoginAward();
}

// --- tutorial and help

void MainSceneManager::OpenTeachScene() {
    MediaManager::Play("button");
    engine::SceneManager::Get().LoadScene(kTeachScene);
}

// --- leaving the game

void MainSceneManager::OnBackKey() {
    SDKManager* sdk = SDKManager::GetInstance();
    // Without the service the question comes at once; otherwise it is handed to LeaveGame as a
    // callback.
    if (!sdk) {
        AskToQuit();
        return;
    }
    sdk->LeaveGame([this] { AskToQuit(); });
}

void MainSceneManager::AskToQuit() {
    // Without a dialog in the scene nothing is asked and the game goes on. The empty detail makes
    // the dialog move its title down above the buttons.
    if (ConfirmDialog* ask = ConfirmDialog::OnHomeScreen())
        ask->Ask({Texts::Get("leave_ask"), "", Texts::Get("leave_confirm"), [] { SDKManager::ExitGame(); }});
}

void MainSceneManager::OnInsButtonClick() {
    MediaManager::Play("button");
    SetActive(ins_panel, true);
}
