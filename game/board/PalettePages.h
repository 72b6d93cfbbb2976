#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/image/Color.h"

namespace engine {
class Image;
class Label;
class Node;
class PartFinder;
}  // namespace engine

class ColorButton;

// The palette on the bottom bar: the picture's colours in pages of ten on two page nodes that
// take turns, the dots saying which page is in view, the selection frame and the selected
// colour's count badge. It keeps the selection the painting rules compare against and tells
// the board when a colour is done.
class PalettePages {
public:
    static constexpr int kColorsPerPage = 10;

    void FindParts(const engine::PartFinder& parts);
    // The picture's palette, in palette order: the first page, its first colour selected.
    void Show(const std::vector<engine::Color>& colors);
    void ShowColor(const std::string& color16, const engine::Color& color, engine::Node& parent);
    void RefreshColor(const std::string& color16);
    void NextPage();
    void PrevPage();

    const std::string& GetCurrentColor16() const { return current_color16; }
    engine::Color GetSelectedColor() const { return selected_color; }

private:
    std::vector<ColorButton*> PageButtons(engine::Node* page) const;
    std::vector<ColorButton*>& ButtonsOf(int page);
    engine::Node* PageNode(int page) const { return page == 1 ? color_page_1 : color_page_2; }
    void RefreshPage(int page);
    void PlaceSelectionFrame(int page);
    void SlidePage(int direction, float seconds);
    void CreatePoints();
    void TintPoint(int index, float alpha);
    void MarkFinished(const std::string& color16);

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
    // The key of the colour whose button wears the selection frame; it outlives the
    // selection when that colour is finished.
    std::string framed_color16;
    engine::Node* color_count_bg = nullptr;
    engine::Label* color_count_text = nullptr;
    engine::Image* color_count_image = nullptr;
    float color_width = 1080;
    bool is_color_changing = false;
    std::vector<engine::Image*> color_point_list;
};
