/*
 * Reads the touches and the wheel once a frame and turns them into zooming, panning, leave to
 * paint or a palette page turn. A press records the start point and decides whether the finger may
 * pan; later frames of that touch work from the flags and last point kept on the board, and its
 * end is compared with the start. Zoom is the scale of scale_canvas, while panning moves canvas.
 * Pinch steps and the tap zoom also choose the look of the cells as they pass from stage to stage.
 */
#include "game/board/BoardCamera.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Screen.h"
#include "engine/scene/Tween.h"
#include "game/board/BoardControls.h"
#include "game/board/PalettePager.h"
#include "game/board/PixelItem.h"
#include "game/board/Scene2DManager.h"
#include "game/core/GameData.h"
#include "game/picture/PinchGesture.h"
#include "game/services/SDKManager.h"

using engine::Input;
using engine::Vec2;

namespace {

constexpr float kBannerBoardOffset = 2;

}  // namespace

float BoardCamera::zoom() const { return board_.zoom(); }

void BoardCamera::SetZoom(float z) { board_.scale_canvas->SetLocalScale({z, z}); }

// Null when the controls do not also implement PalettePager; Release then turns no page.
PalettePager* BoardCamera::pager() const { return dynamic_cast<PalettePager*>(board_.ui2manager); }

void BoardCamera::PhoneOperate() {
    if (!board_.scale_canvas || !board_.canvas || !board_.ui2manager || !TakesInput()) return;
    switch (Input::touchCount()) {
        case 1:
            OneFinger();
            break;
        case 2:
            TwoFingers();
            break;
        default:
            break;  // three or more fingers: nothing
    }
    // The wheel zooms the board, unless the mouse is over the interface (an open dialog, the palette).
    const int wheel = PinchGesture::WheelSteps();
    if (wheel == 0 || engine::EventSystem::Get().Raycast(Input::mousePosition(), true)) return;
    for (int i = 0; i < std::abs(wheel); ++i) PinchStep(wheel > 0);
}

// A dialog covers the board, or the finished picture zooms out before its panel opens.
bool BoardCamera::TakesInput() const { return !board_.ui2manager->IsDialogOpen() && board_.unfinished_count > 0; }

void BoardCamera::OneFinger() {
    const engine::Touch t = Input::GetTouch(0);
    switch (t.phase) {
        case engine::TouchPhase::Began:
            Press(t.position);
            break;
        case engine::TouchPhase::Moved:
        case engine::TouchPhase::Stationary:
            Hold(t.position);
            break;
        case engine::TouchPhase::Ended:
            Release(t.position);
            break;
    }
}

void BoardCamera::Press(Vec2 p) {
    // Panning is decided once, at the press: a finger that lands off the board, or on a board at
    // minimum zoom, cannot start a pan by sliding later.
    board_.is_canvas_move = board_.IsOverBoard(p) && zoom() > board_.canvas_min_scale;
    board_.down_finger_pos = board_.last_finger_pos = p;
    board_.is_can_draw = true;
    board_.MouseDownTime = 0;
    if (zoom() <= board_.canvas_min_scale && !engine::EventSystem::Get().IsPointerOverUI(0)) {
        // StageStep counts the stages already shown from here, so each tap zoom has to start again
        // at 0.
        board_.scale_index = 0;
        engine::Tween::Scale(*board_.scale_canvas, {kTapZoom, kTapZoom}, kTapZoomSeconds).OnUpdate([this] {
            StageStep();
        });
    }
}

void BoardCamera::Hold(Vec2 p) {
    if (!board_.is_canvas_move || zoom() < board_.canvas_min_scale + 0.05f) return;
    // Holding still for a moment ends the pan, so the finger paints what it slides onto;
    // two fast frames in a row keep it a pan until the finger lifts.
    if (board_.MouseDownTime > -1) {
        // At 0.06 s a frame, the fourth still frame brings the time to 0.24, past kHoldSeconds,
        // and the pan ends. That frame still moves the board below; the next one returns at the
        // top. A single fast frame leaves the time negative, and the next still frame starts the
        // count again from 0.
        if (Vec2::Distance(p, board_.last_finger_pos) < kHoldDistance) {
            if (board_.MouseDownTime < 0) board_.MouseDownTime = 0;
            board_.MouseDownTime += engine::Time::deltaTime();
            board_.is_canvas_move = board_.MouseDownTime < kHoldSeconds;
        } else {
            // From 0, two fast frames give -0.5 and then -1, which fails the test above, so the
            // hold is not timed again until the next press resets it.
            board_.MouseDownTime -= 0.5f;
        }
    }
    const float z = zoom();
    // The board moves with the finger, pixel for pixel, at every zoom and frame rate.
    Vec2 delta = (p - board_.last_finger_pos) * (1 / engine::Screen::kPixelsPerUnit);
    const Vec2 at = board_.canvas->WorldPosition();
    const float w = board_.ti ? static_cast<float>(board_.ti->width) : 0;
    const float h = board_.ti ? static_cast<float>(board_.ti->height) : 0;
    // Only movement further outwards is stopped, so a board at its limit can still be dragged
    // back. A picture 48 wide at zoom 2 has its limit at 48 * 0.1 * 2 = 9.6 world units either
    // side. The test uses the position before the move, so the last step may end slightly beyond
    // it.
    if ((delta.x > 0 && at.x >= w * 0.1f * z) || (delta.x < 0 && at.x <= -w * 0.1f * z)) delta.x = 0;
    if ((delta.y > 0 && at.y >= h * 0.1f * z + 1) || (delta.y < 0 && at.y <= -h * 0.1f * z - 1)) delta.y = 0;
    board_.canvas->SetWorldPosition(at + delta);
    board_.last_finger_pos = p;
}

void BoardCamera::Release(Vec2 p) {
    // Only a touch that began off the board can turn a page, so a pan or a painting stroke that
    // ends over the palette does not.
    if (board_.IsOverBoard(board_.down_finger_pos) || !pager()) return;
    if (p.x > board_.down_finger_pos.x + kSwipeDistance) pager()->PrevPage();
    else if (p.x < board_.down_finger_pos.x - kSwipeDistance) pager()->NextPage();
}

void BoardCamera::TwoFingers() {
    // Both flags stay off when one finger lifts, because only a new press sets them here; the
    // finger left behind neither pans nor paints.
    board_.is_can_draw = false;
    board_.is_canvas_move = false;
    // Only the sign counts: a frame of pinching makes at most one step, whereas the wheel makes
    // one for each notch.
    if (const int steps = PinchGesture::FingerSteps(board_.last_finger_distance)) PinchStep(steps > 0);
}

void BoardCamera::PinchStep(bool apart) {
    const float before = zoom();
    float z = before;
    if (apart) {
        if (z < kMaxZoom) {
            // From 0.3 the first step outwards lands on 0.5, and from 0.8 on 1.3. Inwards, 1.1
            // would give 0.6, which a minimum of 0.8 holds at 0.8.
            z = z < kPinchStep ? kPinchStep : z + kPinchStep;
            if (z > kMaxZoom) z = kMaxZoom;
        }
    } else if (z > board_.canvas_min_scale) {
        z -= kPinchStep;
        if (z < board_.canvas_min_scale) z = board_.canvas_min_scale;
    }
    if (z == before) return;
    SetZoom(z);
    // Steps of 0.5 from most minimum zooms (2/3 for 48 cells, 0.8 for 40) never land on a
    // stage's own zoom, so the look follows the stage range the zoom is now in.
    board_.ShowZoomStage(StageAt(z));
}

ZoomStage BoardCamera::StageAt(float z) {
    if (z >= kTapZoom) return ZoomStage::Highlight;
    if (z >= kLightZoom) return ZoomStage::Light;
    if (z >= kNumbersZoom) return ZoomStage::Numbers;
    return ZoomStage::Plain;
}

// Runs on each update of the tap zoom and shows at most one stage per call, in order; scale_index
// keeps a stage from being shown twice. A long frame that jumps from 0.8 to 2.6 shows Plain first
// and leaves Numbers to the next update.
void BoardCamera::StageStep() {
    const float z = zoom();
    if (z >= kPlainZoom && board_.scale_index == 0) {
        board_.scale_index = 1;
        board_.ShowZoomStage(ZoomStage::Plain);
    } else if (z >= kNumbersZoom && board_.scale_index == 1) {
        board_.scale_index = 2;
        board_.ShowZoomStage(ZoomStage::Numbers);
    } else if (z >= kLightZoom && board_.scale_index == 2) {
        board_.scale_index = 3;
        board_.ShowZoomStage(ZoomStage::Light);
    } else if (z == kTapZoom) {
        board_.ShowZoomStage(ZoomStage::Highlight);
    }
}

void BoardCamera::showB() {
    engine::Node* down = engine::SceneManager::Get().Find("UI2DManager/down");
    const float half = engine::Screen::kHeight / 2;
    SDKManager* services = SDKManager::GetInstance();
    if (!GameData::is_has_a || !services) {
        if (down) down->SetLocalPosition({0, -half});
        board_.canvas_offset = 0;
        board_.palette_strip_top = Scene2DManager::kPaletteStripTop;
        return;
    }
    const auto banner = static_cast<float>(services->GetBannerOffset());
    if (down) down->SetLocalPosition({0, banner - half});
    // Kept on the board so that ResetCanvas returns to the same height: 2 + 1 = 3 with the banner,
    // 1 without.
    board_.canvas_offset = kBannerBoardOffset;
    board_.palette_strip_top = Scene2DManager::kPaletteStripTop + banner;
    board_.canvas->SetWorldPosition({0, kBannerBoardOffset + kBoardHeight});
    services->ShowBanner();
}

void BoardCamera::ResetCanvas() {
    // Sets the scale only; no stage look is chosen here, unlike in PinchStep.
    SetZoom(board_.canvas_min_scale);
    for (PixelItem* cell : board_.pixel_list) cell->ResetLocal();
    board_.canvas->SetWorldPosition({0, board_.canvas_offset + kBoardHeight});
}

void BoardCamera::OnSelectColorChange() {
    // Starts lower than the Highlight range of StageAt: at zoom 2.2 a new colour shows Highlight,
    // and a pinch step to 2.7 then changes the look to Light.
    if (zoom() > 2) board_.ShowZoomStage(ZoomStage::Highlight);
}
