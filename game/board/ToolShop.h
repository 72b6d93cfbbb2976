#pragma once
#include <cstdint>

#include "engine/scene/Tween.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

// The tool purchase dialog: a fill tool or twenty auto colour-pick tools for coins, or for a
// video when ads are available, with the balance it shows.
class ToolShop {
public:
    static constexpr std::int64_t kToolPrice = 20000;
    static constexpr int kGunsPerPurchase = 1;
    static constexpr int kAutosPerPurchase = 20;
    // The balance in the purchase panel switches to ten-thousands above this.
    static constexpr std::int64_t kCoinTextShortAbove = 100000;

    // Finds the panel under the controls and wires its buttons.
    void Init(engine::Node& controls);
    // gunTool: the fill tool is offered, else the auto colour-pick tools.
    void Open(bool gunTool);
    void OnBuyItembyCoin();
    void OnBuyItembyAD();
    void OnCloseItem();
    bool IsOpen() const;

private:
    static void GiveTools(bool gunTool);
    void ShowCoin();
    static engine::Tween OpenDialog(engine::Node& box);

    engine::Node* BuyItemPanel = nullptr;
    engine::Label* coin_text = nullptr;
    engine::Node* bg = nullptr;
    engine::Label* item_text = nullptr;
    engine::Node* gun = nullptr;
    engine::Node* auto_ = nullptr;  // the panel's "auto" picture
    engine::Node* btn_buy = nullptr;
    engine::Node* btn_ad = nullptr;
    bool is_buy_gun = false;
    engine::Tween buy_panel_tween;
};
