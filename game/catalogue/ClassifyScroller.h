#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/RecyclingListView.h"

class Config_ClassifyData;

// The picture catalogue: the categories one under the other, each row with its own sideways
// list of pictures. Only the rows in sight exist; the list opens where the player left it.
class ClassifyScroller : public engine::Component, public engine::ListDelegate {
public:
    static constexpr float kRowSize = 400;  // along the list

    // The catalogue on `node`; nullptr, logged, when there is none.
    static ClassifyScroller* Of(engine::Node* node);

    void Configure(const engine::LayoutAttributes& attributes) override;  // cell: the category row template

    void RequireParts(engine::PartCheck& parts) const override;  // its list and scroll area
    void InitScroller();
    void InitData();
    void ReloadData();

    int GetNumberOfCells(engine::RecyclingListView&) override { return static_cast<int>(_data.size()); }
    float GetCellSize(engine::RecyclingListView&, int) override { return kRowSize; }
    engine::Node& GetCellView(engine::RecyclingListView& list, int index) override;

private:
    std::vector<const Config_ClassifyData*> _data;
    engine::RecyclingListView* m_Scroller = nullptr;
    std::string m_Cell = "prefabs/catalogue/classify_cell";
};
