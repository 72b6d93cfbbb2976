/*
 * Takes the presses on the colouring controls and passes most of the work on: the palette to
 * pages_, purchases to shop_, the finish to the finish panel and sharing to ShareButtons. The two
 * tools are handled here. Their counts live in GameData and their selection in the board's isGun
 * and isAuto, and the tool buttons leave at most one of them selected. Awake has to find the parts
 * before the board calls init with its colours, since init fills the pages and labels found there.
 */
#include "game/board/UI2DManager.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/PartCheck.h"
#include "engine/scene/PartFinder.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/board/ColorButton.h"
#include "game/board/FinishPanel.h"
#include "game/board/Scene2DManager.h"
#include "game/board/ShareButtons.h"
#include "game/core/GameData.h"
#include "game/core/MediaManager.h"
#include "game/core/SceneId.h"

namespace {

constexpr const char* kControls = "the colouring controls";

// Everything HideAllButton takes away when the picture is done: nothing is left to press.
constexpr const char* kColouringButtons[] = {"down", "btn_return", "btn_share", "btn_local", "btn_test_auto"};

void SetActive(engine::Node* node, bool active) {
    if (node) node->SetActive(active);
}

}  // namespace

UI2DManager* UI2DManager::instance = nullptr;

// Covers controls that are deleted without OnDestroy; a second run finds nothing left to clear.
UI2DManager::~UI2DManager() { OnDestroy(); }

void UI2DManager::Awake() {
    instance = this;
    FindParts();
    SetActive(engine::PartFinder(node(), kControls).Find("btn_test_auto"), developer_mode);
}

void UI2DManager::OnDestroy() {
    // The automatic run was started with these controls and must end before they do.
    auto_complete_.Stop();
    // The board asks its controls every frame whether a dialog is open; it must not ask
    // controls that are gone.
    if (Scene2DManager* board = Scene2DManager::GetInstance(); board && board->ui2manager == this)
        board->ui2manager = nullptr;
    // Other controls may have become the instance since, and they keep it.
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
    // The paths end in c1, c2 and so on up to kColorsPerPage, on both pages.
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
    pages_.FindParts(parts);
    gun_select = parts.Find("down/btn_gun/selected");
    auto_select = parts.Find("down/btn_auto/selected");
    gun_count_text = parts.Find<engine::Label>("down/btn_gun/Text");
    auto_count_text = parts.Find<engine::Label>("down/btn_auto/Text");
}

// --- opening step

void UI2DManager::init(const std::vector<engine::Color>& colors) {
    // Awake sets this too; setting it again makes the controls in use by the board the instance
    // even if others took the place in between.
    instance = this;
    pages_.Show(colors);
    ShowToolCounts();
    shop_.Init(node());
    InitFinishPanel();
    // Has to follow InitFinishPanel, which sets finish; before that the share button on the finish
    // panel would be passed over.
    ShareButtons::Show(node(), finish);
}

// --- palette pages

void UI2DManager::ShowColor(const std::string& color16, const engine::Color& color, engine::Node& parent) {
    pages_.ShowColor(color16, color, parent);
}

// The board calls this after lowering the colour's count, so the pages can already read the new
// value through GetColorCount.
void UI2DManager::RefreshColor(const std::string& color16) { pages_.RefreshColor(color16); }

void UI2DManager::NextPage() { pages_.NextPage(); }

void UI2DManager::PrevPage() { pages_.PrevPage(); }

// --- tools

void UI2DManager::ShowToolCounts() {
    if (gun_count_text) gun_count_text->text = std::to_string(GameData::gun_count);
    if (auto_count_text) auto_count_text->text = std::to_string(GameData::auto_count);
}

void UI2DManager::SelectGun(bool on) {
    // Switching on goes through OnSelectGun, which also clears the visited marks of the last fill;
    // switching off needs only the flag.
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
    // A press on the tool already selected puts it away.
    const bool select = !Scene2DManager::Running().isGun;
    // Dropping the other tool first keeps both from being selected together. Putting the gun away
    // leaves the auto tool as it is.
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
    // With no gun left the tool has to be put away here: CanPickTool refuses a press at a count of
    // 0, so the button could no longer do it.
    if (GameData::gun_count <= 0) SelectGun(false);
}

void UI2DManager::OnUseAuto() {
    GameData::UseAuto();
    ShowToolCounts();
    // As with the gun, the button could not switch the tool off once the count is 0.
    if (GameData::auto_count <= 0) SelectAuto(false);
}

// --- other buttons

void UI2DManager::OnLocalButtonClick() {
    MediaManager::Play("button");
    Scene2DManager::Running().ResetCanvas();
}

void UI2DManager::OnReturnButtonClick() {
    // Saved while the board still exists, before the scene changes. GetInstance is used because
    // the way home must work without a board too, and Running would dereference a null pointer.
    if (Scene2DManager* board = Scene2DManager::GetInstance()) board->SaveData();
    MediaManager::Play("button");
    engine::SceneManager::Get().LoadScene(kHomeScene);
}

void UI2DManager::HideAllButton() {
    // Hiding "down" takes the palette and both tool buttons with it, as they are its children.
    for (const char* path : kColouringButtons) SetActive(node().Find(path), false);
}

// --- tool purchase panel

void UI2DManager::OnAddGunButtonClick() {
    MediaManager::Play("button");
    shop_.Open(true);
}

void UI2DManager::OnAddAutoButtonClick() {
    MediaManager::Play("button");
    shop_.Open(false);
}

void UI2DManager::OnBuyItembyCoin() { shop_.OnBuyItembyCoin(); }

void UI2DManager::OnBuyItembyAD() { shop_.OnBuyItembyAD(); }

void UI2DManager::OnCloseItem() { shop_.OnCloseItem(); }

// The purchase panel still counts as open while it shrinks after a close.
bool UI2DManager::IsDialogOpen() const { return shop_.IsOpen() || (finish_panel && finish_panel->activeSelf()); }

// --- finish panel

void UI2DManager::InitFinishPanel() {
    finish_panel = engine::PartFinder(node(), kControls).Find("finished_panel");
    // Node and component are kept apart: IsDialogOpen needs only the node, while the calls to the
    // panel are left out when the component is missing.
    finish = finish_panel ? finish_panel->GetComponent<FinishPanel>() : nullptr;
    if (finish_panel && !finish)
        engine::Log::Error("the finish panel " + finish_panel->Path() + " lacks its FinishPanel");
    if (finish) finish->Init();
}

void UI2DManager::OnPassLevel(std::shared_ptr<engine::Bitmap> texture, bool isStartFinished) {
    // The board passes true right after building, for a picture that needs no painting here, and
    // false once the closing animation of a completed one has ended.
    if (finish) finish->Open(std::move(texture), isStartFinished);
}

void UI2DManager::OnSetGallery() {
    if (finish) finish->OnSetGallery();
}

// --- sharing

void UI2DManager::OnShareClick() { ShareButtons::OnShareClick(); }

// --- developer auto-complete

void UI2DManager::OnButtonAutoClick() { auto_complete_.Start(*this); }
