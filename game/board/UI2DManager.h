#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/image/Bitmap.h"
#include "engine/image/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Tween.h"
#include "game/board/BoardControls.h"
#include "game/board/PalettePager.h"

namespace engine {
class Button;
class Image;
class Label;
class Node;
}  // namespace engine

class ColorButton;
class FinishPanel;

// The colouring screen's interface over the board: the bottom bar with the palette in pages
// of ten, the selected colour's count badge, the two tools and their purchase panel, the
// return, re-centre and share buttons, and the finish panel (run by its FinishPanel). It keeps the selection the
// painting rules compare against and tells the board when a colour is done.
class UI2DManager : public engine::Component, public BoardControls, public PalettePager {
public:
    static constexpr int kColorsPerPage = 10;
    static constexpr std::int64_t kToolPrice = 20000;
    static constexpr int kGunsPerPurchase = 1;
    static constexpr int kAutosPerPurchase = 20;
    static constexpr int kHomeScene = 1;
    // The balance in the purchase panel switches to ten-thousands above this.
    static constexpr std::int64_t kCoinTextShortAbove = 100000;

    static UI2DManager* instance;
    static UI2DManager* GetInstance() { return instance; }
    // The app's --dev switch: shows the auto-complete button.
    static inline bool developer_mode = false;

    // --- bottom bar
    engine::Node* down = nullptr;
    std::int32_t color_count = 0;
    std::int32_t page_count = 0;
    std::int32_t current_index = 1;
    std::int32_t current_page = 1;
    engine::Node* color_page_1 = nullptr;
    engine::Node* color_page_2 = nullptr;
    std::vector<ColorButton*> page_1_button;
    std::vector<ColorButton*> page_2_button;
    std::vector<engine::Color> color_list;
    engine::Node* selected = nullptr;
    engine::Color selected_color;
    std::string current_color16;
    engine::Node* color_count_bg = nullptr;
    engine::Label* color_count_text = nullptr;
    engine::Image* color_count_image = nullptr;
    float color_width = 1080;
    bool is_color_changing = false;
    std::vector<engine::Image*> color_point_list;
    engine::Node* gun_select = nullptr;
    engine::Node* auto_select = nullptr;
    engine::Label* gun_count_text = nullptr;
    engine::Label* auto_count_text = nullptr;

    // --- tool purchase and finish panels
    engine::Node* BuyItemPanel = nullptr;
    engine::Label* coin_text = nullptr;
    engine::Node* bg = nullptr;
    engine::Label* item_text = nullptr;
    engine::Node* gun = nullptr;
    engine::Node* auto_ = nullptr;  // the panel's "auto" picture
    engine::Node* btn_buy = nullptr;
    engine::Node* btn_ad = nullptr;
    bool is_buy_gun = false;
    engine::Node* finish_panel = nullptr;
    FinishPanel* finish = nullptr;
    engine::Button* btn_gallery = nullptr;

    ~UI2DManager() override;
    void RequireParts(engine::PartCheck& parts) const override;
    void Awake() override;
    void OnDestroy() override;

    // BoardControls
    void init(const std::vector<engine::Color>& colors) override;
    void RefreshColor(const std::string& color16) override;
    void OnUseGun() override;
    void OnUseAuto() override;
    void HideAllButton() override;
    void OnPassLevel(std::shared_ptr<engine::Bitmap> texture, bool isStartFinished) override;
    const std::string& GetCurrentColor16() const override { return current_color16; }
    engine::Color GetSelectedColor() const override { return selected_color; }
    bool IsDialogOpen() const override;

    void ShowColor(const std::string& color16, const engine::Color& color, engine::Node& parent);
    void NextPage() override;
    void PrevPage() override;
    void OnGunButtonClick();
    void OnAutoButtonClick();
    void OnLocalButtonClick();
    void OnReturnButtonClick();

    void InitBuyItemPanel();
    void InitFinishPanel();
    void OnAddGunButtonClick();
    void OnAddAutoButtonClick();
    void OpenBuyPanel();
    void OnBuyItembyCoin();
    void OnBuyItembyAD();
    void OnCloseItem();
    void OnSetGallery();
    void OnShareClick();
    void OnButtonAutoClick();

private:
    void FindParts();

    std::vector<ColorButton*> PageButtons(engine::Node* page) const;
    std::vector<ColorButton*>& ButtonsOf(int page);
    engine::Node* PageNode(int page) const { return page == 1 ? color_page_1 : color_page_2; }
    void RefreshPage(int page);
    void PlaceSelectionFrame(int page);
    void SlidePage(int direction, float seconds);
    void CreatePoints();
    void TintPoint(int index, float alpha);
    void MarkFinished(const std::string& color16);

    static bool CanPickTool(int64_t count);
    void ShowToolCounts();
    void SelectGun(bool on);
    void SelectAuto(bool on);
    static void GiveTools(bool gunTool);
    void ShowCoin();
    void ShowShareButtons();

    static engine::Tween OpenDialog(engine::Node& box);
    engine::Routine AutoComplete();

    // The key of the colour whose button wears the selection frame; it outlives the
    // selection when that colour is finished.
    std::string framed_color16;
    engine::Tween buy_panel_tween;
    bool auto_completing = false;
    bool audio_before_auto = true;
};
