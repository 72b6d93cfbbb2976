#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "game/gallery/FramePicker.h"
#include "game/gallery/GalleryDialog.h"
#include "game/gallery/GalleryWall.h"
#include "game/gallery/ManObj.h"

namespace engine {
class Label;
class LayoutAttributes;
class Node;
}  // namespace engine
class GalleryFrame;

// The gallery tab: ten pages, one per gallery level, each a wall of nine frames over a
// floor of visitors. Pages turn by swipe, arrow or arrow key; open frames take a picture
// from the frame picker, locked frames and levels are bought with coins, and a video pays
// a day of online income. Two walls take turns: one shows the page, the other slides in.
class GalleryPanel : public engine::Component {
public:
    static constexpr int kPages = 10;
    static constexpr float kPageWidth = 1080;
    static constexpr float kSlideSeconds = 0.6f;
    // Screen pixels from the bottom: presses this low never turn a page, and a swipe must
    // pass this distance.
    static constexpr float kSwipeFloor = 655;
    static constexpr float kSwipePixels = 100;
    // Amounts up to this are written out, above it in ten-thousands with one decimal.
    static constexpr std::int64_t kAmountShortAbove = 100000;
    static constexpr int kFreeCoinMinutes = 1440;  // the video pays a day of online income
    static constexpr int kViewersMin = 3, kViewersMax = 7;

    static GalleryPanel* instance;
    static GalleryPanel* GetInstance() { return instance; }

    static std::string AmountText(std::int64_t amount);
    // The visitors a gallery draws: each hung picture's level times 3 to 7.
    static int ViewerCount();

    ~GalleryPanel() override;
    void Configure(const engine::LayoutAttributes& attributes) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    // --- income labels
    void ShowOnlineIncome();
    void ShowViewerCount();

    // --- buying frames and levels
    void ShowUnlock(const std::string& message, bool withButton, int frameIndex, std::int64_t price,
                    GalleryFrame* frame);
    void HideUnlock();
    void OnUnlockFrame();
    void OnUnlockWall();

    // --- free coins
    void ShowCoinPanel();
    void HideCoinPanel();
    void GetCoinClick();

    // --- pages
    void OnRightClick();
    void OnLeftClick();
    void NextPage() { ChangePage(+1); }
    void PrevPage() { ChangePage(-1); }

    // --- the frame picker
    void ShowSelectSlider(GalleryFrame& frame);
    // A frame's tap: opens the picker for it, or closes it when it was open for that frame.
    void ToggleSelectSlider(GalleryFrame& frame);
    void HideSelectSlider();
    void ChangeFrameShow(int id);
    // Frames take taps unless a page is sliding or the press slid away.
    bool TakesFrameTaps() const;

    GalleryWall wall_one, wall_two;
    GalleryLooks looks;

private:
    enum class Purchase { Shortfall, Frame, Level };

    GalleryWall& ShownWall() { return current_wall == 1 ? wall_one : wall_two; }
    GalleryWall& OtherWall() { return current_wall == 1 ? wall_two : wall_one; }
    void LoadLooks();
    void LoadFigures();
    void RaiseDialogs();
    void ShowPageControls();
    void ChangePage(int step);
    void Slide(engine::Node* out, engine::Node* in, float d, bool last);
    bool BuyFrame();
    bool BuyLevel();
    const GalleryLooks::Award* LevelAward() const;
    void ShowPurchaseResult(Purchase result);
    void OnPress(engine::Vec2 p);
    void OnRelease(engine::Vec2 p);
    void TurnPageByKeys();
    bool Usable(engine::Node* control) const;
    bool OnThisScreen(engine::Vec2 p) const;
    void RefreshSlot(int slot);

    bool gray = true;  // how a level-up button that cannot be used looks: grey
    int current_page = 1;
    int current_wall = 1;
    bool isCanChange = true;  // false while a page slides
    bool isPosCan = false;
    float last_x = 0;
    GalleryDialog unlock;  // "lock_panel"
    GalleryFrame* unlock_frame = nullptr;
    int unlock_frame_index = 0;
    std::int64_t unlock_frame_coin = 0;
    std::int64_t level_cost = 0;
    engine::Label* online_income = nullptr;
    engine::Label* viewer_count = nullptr;
    engine::Label* page_text = nullptr;
    GalleryDialog get_coin_panel;  // "coin_panel"
    engine::Node* left = nullptr;
    engine::Node* right = nullptr;
    ManObj::SpriteDict man_dict;
    std::vector<std::string> wall_paths_, floor_paths_, frame_paths_, award_paths_;
    engine::Vec2 press_at_;
    FramePicker picker_;
    bool initialised_ = false;
};
