/*
 * Shows a palette of any length on two page nodes of ten buttons each. Show resets everything to
 * the first page; NextPage and PrevPage move current_index and then slide the other node in,
 * refilled for the new index. ShowColor records the selection and moves the frame and badge, while
 * RefreshColor follows the count of a colour and closes it at zero. FindParts has to run first, as
 * the rest works on the nodes it finds.
 */
#include "game/board/PalettePages.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/layout/Layouts.h"
#include "engine/scene/Node.h"
#include "engine/scene/PartFinder.h"
#include "engine/scene/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/board/ColorButton.h"
#include "game/board/Scene2DManager.h"
#include "game/picture/ColorKey.h"

namespace {

constexpr float kBadgeHeight = 51;
constexpr float kNextPageSeconds = 0.5f;
constexpr float kPrevPageSeconds = 0.8f;
constexpr float kPointPitch = 40;
constexpr float kPointHeight = 20;
constexpr float kPointDim = 0.4f;

void SetActive(engine::Node* node, bool active) {
    if (node) node->SetActive(active);
}

}  // namespace

void PalettePages::FindParts(const engine::PartFinder& parts) {
    color_count_bg = parts.Find("down/color_count");
    color_count_text = parts.Find<engine::Label>("down/color_count/Text");
    color_count_image = parts.Find<engine::Image>("down/color_count/color");
    selected = parts.Find("down/color_scorll/selected");
    color_page_1 = parts.Find("down/color_scorll/page_1");
    color_page_2 = parts.Find("down/color_scorll/page_2");
    page_1_button = PageButtons(color_page_1);
    page_2_button = PageButtons(color_page_2);
}

// All or nothing: one missing slot empties the whole list, so the loops over a page's buttons
// simply do nothing instead of meeting a null among them.
std::vector<ColorButton*> PalettePages::PageButtons(engine::Node* page) const {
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

void PalettePages::Show(const std::vector<engine::Color>& colors) {
    color_width = 1080;
    color_list = colors;
    // The page count taken from this rounds up: 23 colours give (23 + 9) / 10 = 3 pages, 20 give
    // 2.
    color_count = static_cast<std::int32_t>(color_list.size());
    // A picture with nothing to paint still shows one page (empty) and its dot.
    page_count = std::max(1, (color_count + kColorsPerPage - 1) / kColorsPerPage);
    // Two different counters: current_index is the page of the palette, from 1 to page_count,
    // while current_page says which of the two nodes, 1 or 2, is showing it.
    current_index = 1;
    current_page = 1;
    // The buttons need their colours and keys before the first one is selected below.
    RefreshPage(1);
    if (!color_list.empty() && !page_1_button.empty())
        ShowColor(ColorKey::Of(color_list[0]), color_list[0], page_1_button[0]->node());
    SetActive(color_count_bg, !color_list.empty());
    CreatePoints();
}

std::vector<ColorButton*>& PalettePages::ButtonsOf(int page) { return page == 1 ? page_1_button : page_2_button; }

void PalettePages::RefreshPage(int page) {
    const std::vector<ColorButton*>& buttons = ButtonsOf(page);
    for (int k = 0; k < static_cast<int>(buttons.size()); ++k) {
        // On palette page 3 the button at k = 4 shows slot (3 - 1) * 10 + 4 = 24, numbered 25.
        // Slots past the end get a clear colour, which hides their button.
        const int slot = (current_index - 1) * kColorsPerPage + k;
        buttons[k]->RefreshColor(slot + 1, slot < color_count ? color_list[slot] : engine::Color::Clear());
    }
    PlaceSelectionFrame(page);
}

// Page nodes are reused for every page: the frame follows its colour onto the page that now
// shows it, and must not stay on a slot that has been given another colour.
void PalettePages::PlaceSelectionFrame(int page) {
    if (!selected || framed_color16.empty()) return;
    // The active test matters because a hidden button still holds the key of an earlier colour.
    for (ColorButton* button : ButtonsOf(page)) {
        if (button->node().activeSelf() && button->GetColor16() == framed_color16) {
            selected->SetParent(button->node(), false);
            selected->SetLocalPosition({0, 0});
            selected->SetActive(true);
            return;
        }
    }
    // The frame is a child of a button, which is a child of its page, hence the two steps up. It
    // is hidden only if it sits on the page just refilled; on the other page its colour is still
    // right.
    if (selected->parent() && selected->parent()->parent() == PageNode(page)) selected->SetActive(false);
}

// Both keys start out equal. Finishing the colour clears current_color16 alone, so the frame can
// still find its button.
void PalettePages::ShowColor(const std::string& color16, const engine::Color& color, engine::Node& parent) {
    current_color16 = color16;
    framed_color16 = color16;
    selected_color = color;
    const std::int32_t n = Scene2DManager::Running().GetColorCount(color16);
    if (color_count_text) color_count_text->text = std::to_string(n);
    if (color_count_image) color_count_image->color = color;
    if (color_count_bg)
        color_count_bg->SetSize({static_cast<float>(Scene2DManager::GetColorCountLength(n)), kBadgeHeight});
    // As a child of the button, the frame slides along with the page without being moved itself.
    if (!selected) return;
    selected->SetParent(parent, false);
    selected->SetLocalPosition({0, 0});
    selected->SetActive(true);
}

void PalettePages::RefreshColor(const std::string& color16) {
    const std::int32_t n = Scene2DManager::Running().GetColorCount(color16);
    const bool isSelected = color16 == current_color16;
    if (isSelected && color_count_text) color_count_text->text = std::to_string(n);
    // Everything below happens only when the colour has no cells left.
    if (n > 0) return;
    // An empty key means that nothing is selected. selected_color keeps its old value, so it
    // cannot tell whether a selection exists.
    if (isSelected) current_color16.clear();
    MarkFinished(color16);
    Scene2DManager::Running().FinishOneColor();
}

// Only the page in view (during a slide, the one coming in) is marked now; a page that
// comes into view later is refreshed from the counts and shows the mark then.
void PalettePages::MarkFinished(const std::string& color16) {
    for (ColorButton* button : ButtonsOf(current_page))
        if (button->node().activeSelf() && button->GetColor16() == color16) button->ShowFinished();
}

void PalettePages::NextPage() {
    // Both nodes are in use during a slide, so a further turn is ignored until it ends.
    if (current_index >= page_count || is_color_changing) return;
    ++current_index;
    SlidePage(+1, kNextPageSeconds);
}

void PalettePages::PrevPage() {
    if (current_index < 2 || is_color_changing) return;
    --current_index;
    SlidePage(-1, kPrevPageSeconds);
}

// direction +1: the page in view leaves to the left and the next comes in from the right;
// -1 the other way round.
void PalettePages::SlidePage(int direction, float seconds) {
    // The caller has already moved current_index. Flipping current_page next makes RefreshPage
    // fill the incoming node with the new page while the outgoing one keeps its colours on the way
    // out.
    is_color_changing = true;
    engine::Node* outgoing = PageNode(current_page);
    current_page = current_page == 1 ? 2 : 1;
    engine::Node* incoming = PageNode(current_page);
    RefreshPage(current_page);
    incoming->SetActive(true);
    // Going forward, the incoming page starts at x 1080 and moves to 0 while the outgoing one
    // moves from 0 to -1080; the signs swap going back.
    incoming->SetLocalPosition({direction * color_width, incoming->localPosition().y});
    engine::Tween::MoveLocal(*incoming, {0, incoming->localPosition().y}, seconds).SetEase(engine::Ease::Linear);
    engine::Tween::MoveLocal(*outgoing, {-direction * color_width, outgoing->localPosition().y}, seconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete([this, outgoing, direction] {
            // The dots change only when the slide ends. From page 1 to 2, dot 1 lights up and dot
            // 2 - 1 - 1 = 0 dims; from page 3 to 2, dot 1 lights up and dot 2 - 1 + 1 = 2 dims.
            is_color_changing = false;
            outgoing->SetActive(false);
            TintPoint(current_index - 1, 1);
            TintPoint(current_index - 1 - direction, kPointDim);
        });
}

void PalettePages::CreatePoints() {
    // The dots of the previous palette are destroyed before their pointers are dropped, as the new
    // palette may need another number.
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
        // Centres the dots on x 0: three pages give 20 - 60 = -40, then 0 and 40.
        point->SetLocalPosition({20 - 20.f * page_count + kPointPitch * i, kPointHeight});
        color_point_list.push_back(image);
    }
    TintPoint(0, 1);
}

void PalettePages::TintPoint(int index, float alpha) {
    // Indexes without a dot are ignored, which covers a list left short because a dot could not be
    // made.
    if (index >= 0 && index < static_cast<int>(color_point_list.size()))
        color_point_list[index]->color = engine::Color::White().WithAlpha(alpha);
}
