#include "game/board/UI2DManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/layout/Layouts.h"
#include "engine/scene/Node.h"
#include "engine/scene/PartCheck.h"
#include "engine/scene/PartFinder.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/board/ColorButton.h"
#include "game/board/ColorKey.h"
#include "game/board/FinishPanel.h"
#include "game/board/PixelItem.h"
#include "game/board/Scene2DManager.h"
#include "game/board/ShareImage.h"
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
constexpr float kBadgeHeight = 51;
constexpr float kNextPageSeconds = 0.5f;
constexpr float kPrevPageSeconds = 0.8f;
constexpr float kPointPitch = 40;
constexpr float kPointHeight = 20;
constexpr float kPointDim = 0.4f;
constexpr float kDialogSeconds = 0.4f;
constexpr double kAutoCompleteDelay = 0.02;

// Everything HideAllButton takes away when the picture is done: nothing is left to press.
constexpr const char* kColouringButtons[] = {"down", "btn_return", "btn_share", "btn_local", "btn_test_auto"};

void Report(const std::string& event) {
    if (SDKManager* sdk = SDKManager::GetInstance()) sdk->SetEvent(event);
}

void SetActive(engine::Node* node, bool active) {
    if (node) node->SetActive(active);
}

}  // namespace

UI2DManager* UI2DManager::instance = nullptr;

UI2DManager::~UI2DManager() { OnDestroy(); }

void UI2DManager::Awake() {
    instance = this;
    FindParts();
    SetActive(engine::PartFinder(node(), kControls).Find("btn_test_auto"), developer_mode);
}

void UI2DManager::OnDestroy() {
    // A scene left mid-way through the auto-complete must not leave the game mute.
    if (auto_completing) GameData::isAudio = audio_before_auto;
    auto_completing = false;
    // The board asks its controls every frame whether a dialog is open; it must not ask
    // controls that are gone.
    if (Scene2DManager* board = Scene2DManager::GetInstance(); board && board->ui2manager == this) board->ui2manager = nullptr;
    if (instance == this) instance = nullptr;
}

// Everything the controls look up, write or wire, and the board whose cells they paint.
void UI2DManager::RequireParts(engine::PartCheck& parts) const {
    parts.Somewhere<Scene2DManager>("Scene2DManager");
    for (const char* button : kColouringButtons) parts.Child(button);
    parts.Child("down/color_count")
        .Child<engine::Label>("down/color_count/Text", "Label")
        .Child<engine::Image>("down/color_count/color", "Image")
        .Child("down/color_scorll/selected")
        .Child("down/btn_gun/selected")
        .Child("down/btn_auto/selected")
        .Child<engine::Label>("down/btn_gun/Text", "Label")
        .Child<engine::Label>("down/btn_auto/Text", "Label");
    for (const char* page : {"down/color_scorll/page_1/c", "down/color_scorll/page_2/c"})
        for (int i = 1; i <= kColorsPerPage; ++i) parts.Child<ColorButton>(page + std::to_string(i), "ColorButton");
    parts.Child<engine::Label>("BuyItemPanel/coin/coin_text", "Label")
        .Child<engine::Label>("BuyItemPanel/bg/Text", "Label")
        .Child("BuyItemPanel/bg/gun")
        .Child("BuyItemPanel/bg/auto")
        .Child<engine::Button>("BuyItemPanel/bg/btn_buy", "Button")
        .Child<engine::Button>("BuyItemPanel/bg/btn_ad", "Button")
        .Child<engine::Button>("BuyItemPanel/bg/btn_close", "Button")
        .Child<engine::Image>("finished_panel/finish", "Image")
        .Child<engine::Button>("finished_panel/btn_gallery", "Button")
        .Child<engine::Label>("finished_panel/btn_gallery/Text", "Label")
        .Child("finished_panel/btn_share");
}

void UI2DManager::FindParts() {
    const engine::PartFinder parts(node(), kControls);
    down = parts.Find("down");
    color_count_bg = parts.Find("down/color_count");
    color_count_text = parts.Find<engine::Label>("down/color_count/Text");
    color_count_image = parts.Find<engine::Image>("down/color_count/color");
    selected = parts.Find("down/color_scorll/selected");
    color_page_1 = parts.Find("down/color_scorll/page_1");
    color_page_2 = parts.Find("down/color_scorll/page_2");
    gun_select = parts.Find("down/btn_gun/selected");
    auto_select = parts.Find("down/btn_auto/selected");
    gun_count_text = parts.Find<engine::Label>("down/btn_gun/Text");
    auto_count_text = parts.Find<engine::Label>("down/btn_auto/Text");
    page_1_button = PageButtons(color_page_1);
    page_2_button = PageButtons(color_page_2);
}

std::vector<ColorButton*> UI2DManager::PageButtons(engine::Node* page) const {
    std::vector<ColorButton*> buttons;
    if (!page) return buttons;
    for (int i = 1; i <= kColorsPerPage; ++i) {
        engine::Node* slot = page->Find("c" + std::to_string(i));
        auto* button = slot ? slot->GetComponent<ColorButton>() : nullptr;
        if (!button) {
            engine::Log::Error("a palette page needs ColorButtons c1 to c10: " + page->Path());
            return {};
        }
        buttons.push_back(button);
    }
    return buttons;
}

// --- opening step

void UI2DManager::init(const std::vector<engine::Color>& colors) {
    instance = this;
    color_width = 1080;
    color_list = colors;
    color_count = static_cast<std::int32_t>(color_list.size());
    // A picture with nothing to paint still shows one page (empty) and its dot.
    page_count = std::max(1, (color_count + kColorsPerPage - 1) / kColorsPerPage);
    current_index = 1;
    current_page = 1;
    RefreshPage(1);
    if (!color_list.empty() && !page_1_button.empty())
        ShowColor(ColorKey::Of(color_list[0]), color_list[0], page_1_button[0]->node());
    SetActive(color_count_bg, !color_list.empty());
    CreatePoints();
    ShowToolCounts();
    InitBuyItemPanel();
    InitFinishPanel();
    ShowShareButtons();
}

void UI2DManager::ShowShareButtons() {
    SDKManager* sdk = SDKManager::GetInstance();
    const bool on = sdk && sdk->GetShareSwitch();
    SetActive(engine::PartFinder(node(), kControls).Find("btn_share"), on);
    if (finish) finish->ShowShareButtons(on);
}

// --- palette pages

std::vector<ColorButton*>& UI2DManager::ButtonsOf(int page) { return page == 1 ? page_1_button : page_2_button; }

void UI2DManager::RefreshPage(int page) {
    const std::vector<ColorButton*>& buttons = ButtonsOf(page);
    for (int k = 0; k < static_cast<int>(buttons.size()); ++k) {
        const int slot = (current_index - 1) * kColorsPerPage + k;
        buttons[k]->RefreshColor(slot + 1, slot < color_count ? color_list[slot] : engine::Color::Clear());
    }
    PlaceSelectionFrame(page);
}

// Page nodes are reused for every page: the frame follows its colour onto the page that now
// shows it, and must not stay on a slot that has been given another colour.
void UI2DManager::PlaceSelectionFrame(int page) {
    if (!selected || framed_color16.empty()) return;
    for (ColorButton* button : ButtonsOf(page)) {
        if (button->node().activeSelf() && button->GetColor16() == framed_color16) {
            selected->SetParent(button->node(), false);
            selected->SetLocalPosition({0, 0});
            selected->SetActive(true);
            return;
        }
    }
    if (selected->parent() && selected->parent()->parent() == PageNode(page)) selected->SetActive(false);
}

void UI2DManager::ShowColor(const std::string& color16, const engine::Color& color, engine::Node& parent) {
    current_color16 = color16;
    framed_color16 = color16;
    selected_color = color;
    const std::int32_t n = Scene2DManager::Running().GetColorCount(color16);
    if (color_count_text) color_count_text->text = std::to_string(n);
    if (color_count_image) color_count_image->color = color;
    if (color_count_bg) color_count_bg->SetSize({static_cast<float>(Scene2DManager::GetColorCountLength(n)), kBadgeHeight});
    if (!selected) return;
    selected->SetParent(parent, false);
    selected->SetLocalPosition({0, 0});
    selected->SetActive(true);
}

void UI2DManager::RefreshColor(const std::string& color16) {
    const std::int32_t n = Scene2DManager::Running().GetColorCount(color16);
    const bool isSelected = color16 == current_color16;
    if (isSelected && color_count_text) color_count_text->text = std::to_string(n);
    if (n > 0) return;
    if (isSelected) current_color16.clear();
    MarkFinished(color16);
    Scene2DManager::Running().FinishOneColor();
}

// Only the page in view (during a slide, the one coming in) is marked now; a page that
// comes into view later is refreshed from the counts and shows the mark then.
void UI2DManager::MarkFinished(const std::string& color16) {
    for (ColorButton* button : ButtonsOf(current_page))
        if (button->node().activeSelf() && button->GetColor16() == color16) button->ShowFinished();
}

void UI2DManager::NextPage() {
    if (current_index >= page_count || is_color_changing) return;
    ++current_index;
    SlidePage(+1, kNextPageSeconds);
}

void UI2DManager::PrevPage() {
    if (current_index < 2 || is_color_changing) return;
    --current_index;
    SlidePage(-1, kPrevPageSeconds);
}

// direction +1: the page in view leaves to the left and the next comes in from the right;
// -1 the other way round.
void UI2DManager::SlidePage(int direction, float seconds) {
    is_color_changing = true;
    engine::Node* outgoing = PageNode(current_page);
    current_page = current_page == 1 ? 2 : 1;
    engine::Node* incoming = PageNode(current_page);
    RefreshPage(current_page);
    incoming->SetActive(true);
    incoming->SetLocalPosition({direction * color_width, incoming->localPosition().y});
    engine::Tween::MoveLocal(*incoming, {0, incoming->localPosition().y}, seconds).SetEase(engine::Ease::Linear);
    engine::Tween::MoveLocal(*outgoing, {-direction * color_width, outgoing->localPosition().y}, seconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete([this, outgoing, direction] {
            is_color_changing = false;
            outgoing->SetActive(false);
            TintPoint(current_index - 1, 1);
            TintPoint(current_index - 1 - direction, kPointDim);
        });
}

void UI2DManager::CreatePoints() {
    for (engine::Image* point : color_point_list) point->node().Destroy();
    color_point_list.clear();
    engine::Node* strip = color_page_1 ? color_page_1->parent() : nullptr;
    if (!strip) return;
    // The dots are white; their backdrop grows with their number so they read on the bar.
    if (engine::Node* backdrop = strip->Find("points_bg"))
        backdrop->SetSize({kPointPitch * page_count + 12, backdrop->size().y});
    for (int i = 0; i < page_count; ++i) {
        engine::Node* point = engine::Layouts::Instantiate("prefabs/color_point", strip);
        auto* image = point ? point->GetComponent<engine::Image>() : nullptr;
        if (!image) return;
        image->color = engine::Color::White().WithAlpha(kPointDim);
        point->SetLocalPosition({20 - 20.f * page_count + kPointPitch * i, kPointHeight});
        color_point_list.push_back(image);
    }
    TintPoint(0, 1);
}

void UI2DManager::TintPoint(int index, float alpha) {
    if (index >= 0 && index < static_cast<int>(color_point_list.size()))
        color_point_list[index]->color = engine::Color::White().WithAlpha(alpha);
}

// --- tools

void UI2DManager::ShowToolCounts() {
    if (gun_count_text) gun_count_text->text = std::to_string(GameData::gun_count);
    if (auto_count_text) auto_count_text->text = std::to_string(GameData::auto_count);
}

void UI2DManager::SelectGun(bool on) {
    if (on) Scene2DManager::Running().OnSelectGun();
    else Scene2DManager::Running().isGun = false;
    SetActive(gun_select, on);
}

void UI2DManager::SelectAuto(bool on) {
    Scene2DManager::Running().isAuto = on;
    SetActive(auto_select, on);
}

// A tool button with no tools left only warns; tools are bought through its "+".
bool UI2DManager::CanPickTool(int64_t count) {
    MediaManager::Play(count > 0 ? "button" : "warn");
    return count > 0;
}

void UI2DManager::OnGunButtonClick() {
    if (!CanPickTool(GameData::gun_count)) return;
    const bool select = !Scene2DManager::Running().isGun;
    if (select) SelectAuto(false);
    SelectGun(select);
}

void UI2DManager::OnAutoButtonClick() {
    if (!CanPickTool(GameData::auto_count)) return;
    const bool select = !Scene2DManager::Running().isAuto;
    if (select) SelectGun(false);
    SelectAuto(select);
}

void UI2DManager::OnUseGun() {
    GameData::UseGun();
    ShowToolCounts();
    if (GameData::gun_count <= 0) SelectGun(false);
}

void UI2DManager::OnUseAuto() {
    GameData::UseAuto();
    ShowToolCounts();
    if (GameData::auto_count <= 0) SelectAuto(false);
}

// --- other buttons

void UI2DManager::OnLocalButtonClick() {
    MediaManager::Play("button");
    Scene2DManager::Running().ResetCanvas();
}

void UI2DManager::OnReturnButtonClick() {
    if (Scene2DManager* board = Scene2DManager::GetInstance()) board->SaveData();
    MediaManager::Play("button");
    engine::SceneManager::Get().LoadScene(kHomeScene);
}

void UI2DManager::HideAllButton() {
    for (const char* path : kColouringButtons) SetActive(node().Find(path), false);
}

// --- tool purchase panel

void UI2DManager::InitBuyItemPanel() {
    const engine::PartFinder parts(node(), kControls);
    BuyItemPanel = parts.Find("BuyItemPanel");
    coin_text = parts.Find<engine::Label>("BuyItemPanel/coin/coin_text");
    bg = parts.Find("BuyItemPanel/bg");
    item_text = parts.Find<engine::Label>("BuyItemPanel/bg/Text");
    gun = parts.Find("BuyItemPanel/bg/gun");
    auto_ = parts.Find("BuyItemPanel/bg/auto");
    btn_buy = parts.Find("BuyItemPanel/bg/btn_buy");
    btn_ad = parts.Find("BuyItemPanel/bg/btn_ad");
    const std::pair<engine::Node*, void (UI2DManager::*)()> actions[] = {
        {btn_buy, &UI2DManager::OnBuyItembyCoin},
        {btn_ad, &UI2DManager::OnBuyItembyAD},
        {parts.Find("BuyItemPanel/bg/btn_close"), &UI2DManager::OnCloseItem},
    };
    for (const auto& [control, handler] : actions) {
        auto* button = control ? control->GetComponent<engine::Button>() : nullptr;
        if (!button) continue;
        button->RemoveAllListeners();
        button->AddListener([this, action = handler] {
            MediaManager::Play("button");
            (this->*action)();
        });
    }
    ShowCoin();
}

void UI2DManager::ShowCoin() {
    if (coin_text) coin_text->text = CoinText::Show(GameData::coin, kCoinTextShortAbove);
}

void UI2DManager::OnAddGunButtonClick() {
    MediaManager::Play("button");
    is_buy_gun = true;
    OpenBuyPanel();
}

void UI2DManager::OnAddAutoButtonClick() {
    MediaManager::Play("button");
    is_buy_gun = false;
    OpenBuyPanel();
}

void UI2DManager::OpenBuyPanel() {
    if (!BuyItemPanel || !bg) return;
    const bool ads = GameData::is_has_a;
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
    else item_text->text = Texts::Format(is_buy_gun ? "tool_coins_gun" : "tool_coins_auto",
                                         {{"price", std::to_string(kToolPrice)}, {"count", count}});
}

bool UI2DManager::IsDialogOpen() const {
    return (BuyItemPanel && BuyItemPanel->activeSelf()) || (finish_panel && finish_panel->activeSelf());
}

engine::Tween UI2DManager::OpenDialog(engine::Node& box) {
    box.SetLocalScale({0, 0});
    return engine::Tween::Scale(box, {1, 1}, kDialogSeconds);
}

void UI2DManager::GiveTools(bool gunTool) {
    if (gunTool) GameData::AddGun(kGunsPerPurchase);
    else GameData::AddAuto(kAutosPerPurchase);
    if (instance) instance->ShowToolCounts();
    Report(gunTool ? "get_gun" : "get_auto");
}

void UI2DManager::OnBuyItembyCoin() {
    if (GameData::coin < kToolPrice) {
        if (item_text) item_text->text = Texts::Get("tool_coins_short");
        SetActive(btn_buy, false);
        return;
    }
    {
        ProgressBatch purchase("tool purchase");
        GiveTools(is_buy_gun);
        GameData::SetCoin(-kToolPrice);
    }
    if (instance) instance->ShowToolCounts();  // again: a purchase the store could not keep is undone
    OnCloseItem();
    ShowCoin();
}

void UI2DManager::OnBuyItembyAD() {
    SDKManager* sdk = SDKManager::GetInstance();
    if (!sdk) return;
    // The video may end after the player has left the board: the tools are paid all the
    // same, and only controls that still exist are updated.
    const bool gunTool = is_buy_gun;
    sdk->ShowVideo(
        gunTool ? VIDEOID::get_gun : VIDEOID::get_auto,
        [gunTool] {
            GiveTools(gunTool);
            if (instance) instance->OnCloseItem();
        },
        [] { TkFramework::AndroidTools::Instance().ShowToast(Texts::Get("video_failed")); });
}

void UI2DManager::OnCloseItem() {
    if (!BuyItemPanel || !bg) return;
    buy_panel_tween.Kill();
    buy_panel_tween = engine::Tween::Scale(*bg, {0, 0}, kDialogSeconds).OnComplete([this] { BuyItemPanel->SetActive(false); });
}

// --- finish panel

void UI2DManager::InitFinishPanel() {
    finish_panel = engine::PartFinder(node(), kControls).Find("finished_panel");
    finish = finish_panel ? finish_panel->GetComponent<FinishPanel>() : nullptr;
    if (finish_panel && !finish) engine::Log::Error("the finish panel " + finish_panel->Path() + " lacks its FinishPanel");
    if (!finish) return;
    finish->Init();
    btn_gallery = finish->btn_gallery;
}

void UI2DManager::OnPassLevel(std::shared_ptr<engine::Bitmap> texture, bool isStartFinished) {
    if (finish) finish->Open(std::move(texture), isStartFinished);
}

void UI2DManager::OnSetGallery() {
    if (finish) finish->OnSetGallery();
}

// --- sharing

void UI2DManager::OnShareClick() {
    MediaManager::Play("button");
    Scene2DManager* board = Scene2DManager::GetInstance();
    if (!board || !board->ti) return;
    const auto banner = ShareImage::LoadBanner();
    const engine::Bitmap share = ShareImage::Make(board->GetPixels(), board->ti->width, board->ti->height, banner.get());
    ShareImage::Share(ShareImage::kFileName, [&](const std::filesystem::path& file) { return share.SaveJpg(file); });
}

// --- developer auto-complete

void UI2DManager::OnButtonAutoClick() {
    if (auto_completing) return;
    SetActive(engine::PartFinder(node(), kControls).Find("btn_test_auto"), false);
    StartRoutine(AutoComplete());
}

engine::Routine UI2DManager::AutoComplete() {
    auto_completing = true;
    audio_before_auto = GameData::isAudio;
    // Muted for this run only: the stored sound switch stays as the player set it.
    GameData::isAudio = false;
    co_await engine::Wait(kAutoCompleteDelay);
    const std::vector<PixelItem*> cells = Scene2DManager::Running().pixel_list;
    for (auto cell = cells.rbegin(); cell != cells.rend(); ++cell) {
        if ((*cell)->state == PixelItem::kPainted) continue;
        (*cell)->OnDrawRight();
        co_await engine::NextFrame();
    }
    GameData::isAudio = audio_before_auto;
    auto_completing = false;
}
