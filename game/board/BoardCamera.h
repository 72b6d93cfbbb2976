#pragma once
#include "engine/core/Vec2.h"

class Scene2DManager;
class PalettePager;
enum class ZoomStage;

// Turns the touch screen into board movement once per frame: a tap at minimum zoom zooms
// in, a drag pans, a short hold turns the drag into painting, two fingers (or the mouse
// wheel on a desktop) zoom in steps, and a swipe over the palette strip turns its page.
// The gesture state lives on the board, whose cells read it.
class BoardCamera {
public:
    static constexpr float kTapZoom = 3;  // also where the highlight begins
    // Where the stages of the cell looks begin.
    static constexpr float kPlainZoom = 1;
    static constexpr float kNumbersZoom = 1.5f;
    static constexpr float kLightZoom = 2.5f;
    static constexpr float kTapZoomSeconds = 0.5f;
    static constexpr float kMaxZoom = 10;
    static constexpr float kPinchStep = 0.5f;
    static constexpr float kHoldDistance = 20;  // pixels per frame that still count as holding
    static constexpr float kHoldSeconds = 0.2f;
    static constexpr float kSwipeDistance = 80;
    static constexpr float kBoardHeight = 1;  // re-centred board height without the banner

    explicit BoardCamera(Scene2DManager& board) : board_(board) {}

    void PhoneOperate();  // the frame handler
    void showB();         // bottom bar and banner, once when the scene opens
    void ResetCanvas();
    void OnSelectColorChange();
    // One pinch step outwards or inwards; a step that changes the zoom shows the look of
    // the stage it lands in.
    void PinchStep(bool apart);
    static ZoomStage StageAt(float zoom);

private:
    bool TakesInput() const;
    void OneFinger();
    void TwoFingers();
    void Press(engine::Vec2 pointer);
    void Hold(engine::Vec2 pointer);
    void Release(engine::Vec2 pointer);
    void StageStep();
    void SetZoom(float z);
    float zoom() const;
    PalettePager* pager() const;

    Scene2DManager& board_;
};
