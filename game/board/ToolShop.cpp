/*
 * Sells the two tools from one panel. Open keeps the offered tool in is_buy_gun, shows either the
 * coin or the video button and fills in the text. Both ways of paying go through GiveTools, but a
 * coin purchase closes the panel directly, while the video's reward looks up the controls again,
 * since they may be gone by then. Opening and closing share buy_panel_tween, and each stops the
 * other before it starts.
 */
#include "game/board/ToolShop.h"

#include <string>
#include <utility>

#include "engine/scene/Node.h"
#include "engine/scene/PartFinder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/board/UI2DManager.h"
#include "game/config/Texts.h"
#include "game/core/AndroidTools.h"
#include "game/core/CoinText.h"
#include "game/core/GameData.h"
#include "game/core/MediaManager.h"
#include "game/core/ProgressBatch.h"
#include "game/services/SDKManager.h"
#include "game/services/VIDEOID.h"

namespace {

constexpr const char* kControls = "the colouring controls";
constexpr float kDialogSeconds = 0.4f;

void Report(const std::string& event) {
    if (SDKManager* sdk = SDKManager::GetInstance()) sdk->SetEvent(event);
}

void SetActive(engine::Node* node, bool active) {
    if (node) node->SetActive(active);
}

}  // namespace

void ToolShop::Init(engine::Node& controls) {
    const engine::PartFinder parts(&controls, kControls);
    BuyItemPanel = parts.Find("BuyItemPanel");
    coin_text = parts.Find<engine::Label>("BuyItemPanel/coin/coin_text");
    bg = parts.Find("BuyItemPanel/bg");
    item_text = parts.Find<engine::Label>("BuyItemPanel/bg/Text");
    gun = parts.Find("BuyItemPanel/bg/gun");
    auto_ = parts.Find("BuyItemPanel/bg/auto");
    btn_buy = parts.Find("BuyItemPanel/bg/btn_buy");
    btn_ad = parts.Find("BuyItemPanel/bg/btn_ad");
    const std::pair<engine::Node*, void (ToolShop::*)()> actions[] = {
        {btn_buy, &ToolShop::OnBuyItembyCoin},
        {btn_ad, &ToolShop::OnBuyItembyAD},
        {parts.Find("BuyItemPanel/bg/btn_close"), &ToolShop::OnCloseItem},
    };
    for (const auto& [control, handler] : actions) {
        auto* button = control ? control->GetComponent<engine::Button>() : nullptr;
        if (!button) continue;
        // Init runs again whenever the controls are set up anew; a listener left from before would
        // make one click act twice.
        button->RemoveAllListeners();
        // action is a copy of the handler, because the loop variable is gone when the click comes.
        button->AddListener([this, action = handler] {
            MediaManager::Play("button");
            (this->*action)();
        });
    }
    ShowCoin();
}

void ToolShop::ShowCoin() {
    if (coin_text) coin_text->text = CoinText::Show(GameData::coin, kCoinTextShortAbove);
}

void ToolShop::Open(bool gunTool) {
    is_buy_gun = gunTool;
    if (!BuyItemPanel || !bg) return;
    const bool ads = GameData::is_has_a;
    // This also brings back the button that a purchase without enough coins has hidden.
    SetActive(btn_buy, !ads);
    SetActive(btn_ad, ads);
    SetActive(gun, is_buy_gun);
    SetActive(auto_, !is_buy_gun);
    // The balance may have grown since the panel was last shown: the income tick pays here too.
    ShowCoin();
    BuyItemPanel->SetActive(true);
    // A close still running would hide the panel just opened.
    buy_panel_tween.Kill();
    buy_panel_tween = OpenDialog(*bg);
    if (!item_text) return;
    const std::string count = std::to_string(is_buy_gun ? kGunsPerPurchase : kAutosPerPurchase);
    if (ads) item_text->text = Texts::Format(is_buy_gun ? "tool_video_gun" : "tool_video_auto", {{"count", count}});
    else
        item_text->text = Texts::Format(is_buy_gun ? "tool_coins_gun" : "tool_coins_auto",
                                        {{"price", std::to_string(kToolPrice)}, {"count", count}});
}

// Stays true while the panel shrinks, because it is switched off only at the end of the close.
bool ToolShop::IsOpen() const { return BuyItemPanel && BuyItemPanel->activeSelf(); }

engine::Tween ToolShop::OpenDialog(engine::Node& box) {
    // Starting from zero gives the full opening even when a close was cut off midway.
    box.SetLocalScale({0, 0});
    return engine::Tween::Scale(box, {1, 1}, kDialogSeconds);
}

// Static, so that a video's reward can be paid without a living ToolShop.
void ToolShop::GiveTools(bool gunTool) {
    if (gunTool) GameData::AddGun(kGunsPerPurchase);
    else GameData::AddAuto(kAutosPerPurchase);
    if (UI2DManager* ui = UI2DManager::GetInstance()) ui->ShowToolCounts();
    Report(gunTool ? "get_gun" : "get_auto");
}

void ToolShop::OnBuyItembyCoin() {
    // A balance equal to the price is enough: 20000 coins buy the tool and leave 0.
    if (GameData::coin < kToolPrice) {
        if (item_text) item_text->text = Texts::Get("tool_coins_short");
        SetActive(btn_buy, false);
        return;
    }
    {
        // Tools and price go into one batch. The inner braces end it before the counts are shown
        // again, so they show what was really kept.
        ProgressBatch purchase("tool purchase");
        GiveTools(is_buy_gun);
        GameData::SetCoin(-kToolPrice);
    }
    if (UI2DManager* ui = UI2DManager::GetInstance())
        ui->ShowToolCounts();  // again: a purchase the store could not keep is undone
    OnCloseItem();
    // The close has only begun, so the new balance is still seen while the panel shrinks.
    ShowCoin();
}

void ToolShop::OnBuyItembyAD() {
    SDKManager* sdk = SDKManager::GetInstance();
    if (!sdk) return;
    // The video may end after the player has left the board: the tools are paid all the
    // same, and only controls that still exist are updated.
    const bool gunTool = is_buy_gun;
    // The callbacks capture the chosen tool by value and not this, as the shop may be gone or
    // offering the other tool when the video ends.
    sdk->ShowVideo(
        gunTool ? VIDEOID::get_gun : VIDEOID::get_auto,
        [gunTool] {
            GiveTools(gunTool);
            if (UI2DManager* ui = UI2DManager::GetInstance()) ui->OnCloseItem();
        },
        [] { TkFramework::AndroidTools::Instance().ShowToast(Texts::Get("video_failed")); });
}

void ToolShop::OnCloseItem() {
    if (!BuyItemPanel || !bg) return;
    // An opening still running would pull the box back to full size against the close.
    buy_panel_tween.Kill();
    buy_panel_tween =
        engine::Tween::Scale(*bg, {0, 0}, kDialogSeconds).OnComplete([this] { BuyItemPanel->SetActive(false); });
}
