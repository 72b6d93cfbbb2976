#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/RecyclingListView.h"
#include "game/config/Config_Texture.h"

namespace engine {
class ScrollArea;
}

// The sideways list of one category row, on the row's own node. A row view that the
// category list reuses is bound to another category and shows it from where the player
// left that category's row.
class TextureCellManager : public engine::Component, public engine::ListDelegate {
public:
    static constexpr float kCellSize = 400;  // along the row

    void Configure(const engine::LayoutAttributes& attributes) override;  // cell: the picture cell template

    void RequireParts(engine::PartCheck& parts) const override;  // its list and scroll area
    void Init(int classify);
    void InitData(int classify);

    int GetNumberOfCells(engine::RecyclingListView& list) override;
    float GetCellSize(engine::RecyclingListView&, int) override { return kCellSize; }
    engine::Node& GetCellView(engine::RecyclingListView& list, int index) override;

private:
    const std::vector<Config_Texture>* _data = nullptr;
    bool isInit = false;
    engine::RecyclingListView* m_Scroller = nullptr;
    std::string m_Cell = "prefabs/catalogue/texture_cell";
    engine::ScrollArea* scrollRect = nullptr;
    int classify_ = 0;
};
