#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/image/Bitmap.h"
#include "engine/image/Color.h"
#include "engine/scene/Component.h"
#include "game/board/BoardControls.h"
#include "game/board/DevAutoComplete.h"
#include "game/board/PalettePager.h"
#include "game/board/PalettePages.h"
#include "game/board/ToolShop.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

class FinishPanel;

// The colouring screen's interface over the board, under the names the layouts bind: the
// bottom bar with the palette (PalettePages), the two tools and their purchase dialog
// (ToolShop), the return, re-centre and share buttons (ShareButtons), the finish panel (run
// by its FinishPanel) and the developer's auto-complete (DevAutoComplete).
class UI2DManager : public engine::Component, public BoardControls, public PalettePager {
public:
    static constexpr int kColorsPerPage = PalettePages::kColorsPerPage;

    static UI2DManager* instance;
    static UI2DManager* GetInstance() { return instance; }
    // The app's --dev switch: shows the auto-complete button.
    static inline bool developer_mode = false;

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
    const std::string& GetCurrentColor16() const override { return pages_.GetCurrentColor16(); }
    engine::Color GetSelectedColor() const override { return pages_.GetSelectedColor(); }
    bool IsDialogOpen() const override;

    void ShowColor(const std::string& color16, const engine::Color& color, engine::Node& parent);
    void NextPage() override;
    void PrevPage() override;
    void OnGunButtonClick();
    void OnAutoButtonClick();
    void OnLocalButtonClick();
    void OnReturnButtonClick();
    void ShowToolCounts();

    void OnAddGunButtonClick();
    void OnAddAutoButtonClick();
    void OnBuyItembyCoin();
    void OnBuyItembyAD();
    void OnCloseItem();
    void OnSetGallery();
    void OnShareClick();
    void OnButtonAutoClick();

private:
    void FindParts();
    void InitFinishPanel();

    static bool CanPickTool(int64_t count);
    void SelectGun(bool on);
    void SelectAuto(bool on);

    PalettePages pages_;
    ToolShop shop_;
    DevAutoComplete auto_complete_;
    engine::Node* gun_select = nullptr;
    engine::Node* auto_select = nullptr;
    engine::Label* gun_count_text = nullptr;
    engine::Label* auto_count_text = nullptr;
    engine::Node* finish_panel = nullptr;
    FinishPanel* finish = nullptr;
};
