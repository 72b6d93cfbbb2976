/*
 * Holds one cell of the board: its state, its looks and what a touch does to it. Touch handlers go
 * through ColorDraw, which picks the auto tool, an error, the gun or plain painting. Correct
 * painting sets the state, shows the true colour, tells the board and has the progress saved. The
 * look methods leave painted cells alone or test the state first, except those that show the final
 * colour or hide the label.
 */
#include "game/board/PixelItem.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/board/BoardControls.h"
#include "game/board/PoolsManager.h"
#include "game/board/Scene2DManager.h"
#include "game/core/GameData.h"
#include "game/core/MediaManager.h"

namespace {

constexpr float kHighlightScale = 0.95f;
constexpr float kWrongAlpha = 0.3f;
constexpr int kWrongVibration = 30;
constexpr double kEffectSeconds = 0.5;

engine::Color Grey(float g, float alpha) { return {g, g, g, alpha}; }

}  // namespace

bool PixelItem::FindParts() {
    // Later calls answer from the stored pointers, so a faulty template is searched and logged
    // once per cell.
    if (init) return text && colour_atla;
    init = true;
    engine::Node* label = node().Find("index_text");
    engine::Node* square = node().Find("colour_atla");
    text = label ? label->GetComponent<engine::Label>() : nullptr;
    colour_atla = square ? square->GetComponent<engine::Image>() : nullptr;
    if (!text || !colour_atla) engine::Log::Error("cell template lacks index_text or colour_atla: " + node().Path());
    return text && colour_atla;
}

void PixelItem::InitPixel(std::uint8_t state_, int x_, int y_, engine::Color color, std::string color16, int index) {
    FindParts();
    state = state_;
    x = x_;
    y = y_;
    orgin_color = color;
    orgin_color_16 = std::move(color16);
    text->text = std::to_string(index);
    // The number was written directly, past the helpers that report their own changes.
    engine::Node::DrawnValuesChanged();
    ShowLabel(false);
}

// --- looks

// The board's cells cache their signature: every drawn value written here is reported.
void PixelItem::ShowSquare(engine::Color c) {
    // An unchanged colour is not reported, which spares the cached signature a needless refresh.
    if (colour_atla->color == c) return;
    colour_atla->color = c;
    engine::Node::DrawnValuesChanged();
}

void PixelItem::ScaleSquare(float scale) { colour_atla->node().SetLocalScale({scale, scale}); }

void PixelItem::ShowLabel(bool shown) { text->node().SetActive(shown); }

void PixelItem::TintLabel(bool onSelectedColour) {
    const engine::Color ink = onSelectedColour ? engine::Color::White() : engine::Color::Black();
    if (text->color == ink) return;
    text->color = ink;
    engine::Node::DrawnValuesChanged();
}

// An empty current key, left when the selected colour is finished, matches no cell that has a key.
bool PixelItem::IsSelectedColour() const {
    return orgin_color_16 == Scene2DManager::Running().ui2manager->GetCurrentColor16();
}

void PixelItem::Unfinish(float g) {
    // Remembered because SetPixel, SetIndexText, SetGray and ResetLocal rebuild the square from
    // this grey, each with its own alpha.
    gray = g;
    ShowSquare(Grey(g, 0.8f));
}

void PixelItem::AllreadyFinished() { ShowSquare(orgin_color); }

void PixelItem::SetPixel() {
    if (state == kPainted) return;
    // A wrongly painted cell keeps its tint, so only its label changes.
    if (state == kNotPainted) ShowSquare(Grey(gray, 0.8f));
    ShowLabel(false);
}

void PixelItem::SetIndexText(bool active) {
    if (state == kPainted) return;
    if (state == kNotPainted) ShowSquare(Grey(gray, 0.6f));
    ShowLabel(active);
}

void PixelItem::SetGray() {
    if (state != kNotPainted) return;
    ShowSquare(Grey(gray, 0.4f));
    // Undoes the shrinking and the white ink that SetWhite may have left.
    ScaleSquare(1);
    TintLabel(false);
}

void PixelItem::SetWhite() {
    if (state == kPainted) return;
    const bool selected = IsSelectedColour();
    // Done before the test for a wrong cell, so its number also follows the selection while its
    // square keeps the wrong tint.
    TintLabel(selected);
    if (state == kWrong) return;
    // Cells of the selected colour get a mid-grey square under a white number, the others a white
    // square under a black one.
    ShowSquare(selected ? Grey(0.5f, 1) : engine::Color::White());
    ScaleSquare(kHighlightScale);
}

void PixelItem::ResetLocal() {
    if (state == kNotPainted) Unfinish(gray);
    ShowLabel(false);
}

void PixelItem::ShowPainted() {
    ShowSquare(orgin_color);
    ShowLabel(false);
}

// --- touches

void PixelItem::OnPointerClick(const engine::PointerEvent& e) {
    if (Scene2DManager::Running().IsOverBoard(e.position)) ColorDraw();
}

void PixelItem::OnPointerEnter(const engine::PointerEvent& e) {
    const Scene2DManager& board = Scene2DManager::Running();
    // Entering a cell paints it only in a drawing stroke, not while the canvas is being moved.
    if (!board.is_canvas_move && board.is_can_draw && board.IsOverBoard(e.position)) ColorDraw();
}

void PixelItem::ColorDraw() {
    // Shared by clicks and strokes: a touch over the interface, one with several fingers or one on
    // a painted cell does nothing. A wrong cell passes, so it can be corrected.
    if (engine::EventSystem::Get().IsPointerOverUI(0) || engine::Input::touchCount() > 1 || state == kPainted) return;
    Scene2DManager& board = Scene2DManager::Running();
    // Tested before the empty selection, so the auto tool works with no colour selected.
    if (board.isAuto) {
        // The auto tool paints the cell's own colour whatever is selected.
        OnDrawRight();
        board.ui2manager->OnUseAuto();
        return;
    }
    if (board.ui2manager->GetCurrentColor16().empty()) return;
    // Comes before the gun test: with the gun in hand a cell of another colour still counts as an
    // error and starts no fill.
    if (board.ui2manager->GetSelectedColor() != orgin_color) OnDrawError();
    else if (board.isGun) OnGunDrawRight();
    else OnDrawRight();
}

void PixelItem::OnDrawRight() {
    // Set first, so a further touch on this cell is turned away by ColorDraw.
    state = kPainted;
    Scene2DManager& board = Scene2DManager::Running();
    if (PoolsManager* pool = PoolsManager::GetInstance()) {
        color_boom = pool->GetColorBoom(orgin_color);
        if (color_boom) {  // without its template the paint simply has no burst
            color_boom->SetParent(node(), false);
            // The burst flies out of the cell: off screen, the cell is no longer skipped whole.
            containedWithoutBurst_ = std::exchange(node().contained, false);
            engine::Node::DrawnValuesChanged();
            color_boom->SetLocalPosition({0, 0});
            // The burst is sized by the board's zoom at the moment of painting: at zoom 2 its
            // scale is 1.
            const float half = board.zoom() * 0.5f;
            color_boom->SetLocalScale({half, half});
            After(kEffectSeconds, [this] { RecoveryColorBoom(); });
        }
    }
    ShowPainted();
    MediaManager::Play("draw");
    board.ColorDraw(orgin_color_16, x, y, orgin_color);
    // The highlight may have shrunk the square.
    ScaleSquare(1);
    // Saved last, once the board has been told of the new cell.
    board.SaveData();
}

void PixelItem::OnDrawError() {
    // The tint is the colour the player chose, faint at 0.3 alpha, not the cell's own.
    ShowSquare(Scene2DManager::Running().ui2manager->GetSelectedColor().WithAlpha(kWrongAlpha));
    GameData::OnVibrate(kWrongVibration);
    state = kWrong;
}

// Does not paint this cell directly but starts the board's Fill from it. OnDrawFromGun saves
// nothing itself, so the single save here follows the whole fill.
void PixelItem::OnGunDrawRight() {
    Scene2DManager& board = Scene2DManager::Running();
    MediaManager::Play("draw");
    board.ui2manager->OnUseGun();
    board.Fill(*this);
    board.SaveData();
}

// The result says whether the cell has the selected colour, not whether it was painted now: a cell
// already painted returns true without being counted again. No burst or sound is started here.
bool PixelItem::OnDrawFromGun() {
    Scene2DManager& board = Scene2DManager::Running();
    if (orgin_color_16 != board.ui2manager->GetCurrentColor16()) return false;
    if (state != kPainted) {
        state = kPainted;
        ShowPainted();
        board.ColorDraw(orgin_color_16, x, y, orgin_color);
        ScaleSquare(1);
    }
    return true;
}

void PixelItem::RecoveryColorBoom() {
    // Without a burst there is no saved flag to restore, so the cell is left as it is.
    if (!color_boom) return;
    if (PoolsManager* pool = PoolsManager::GetInstance()) pool->RecoveryColorBoom(*color_boom);
    color_boom = nullptr;
    // Restored only after the burst is gone, since until then the cell draws outside its own
    // bounds.
    node().contained = containedWithoutBurst_;
    engine::Node::DrawnValuesChanged();
}
