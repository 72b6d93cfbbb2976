/*
 * Turns the pages of a three-page dialog by swipe. Update measures the drag from where the press
 * began and calls Next or Prev, which move index and let Turn slide the two pages. While they
 * slide, isMove is false and input is ignored.
 */
#include "game/home/InsPanel.h"

#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/PartFinder.h"
#include "engine/scene/Tween.h"
#include "game/core/MediaManager.h"

void InsPanel::Awake() {
    const engine::PartFinder parts(node(), "the help panel");
    ins_1 = parts.Find("Image/ins_1");
    ins_2 = parts.Find("Image/ins_2");
    ins_3 = parts.Find("Image/ins_3");
    index = 1;
    isMove = true;
}

void InsPanel::Update() {
    if (!isMove) return;
    if (engine::Input::GetMouseButtonDown()) {
        last_x = engine::Input::mousePosition().x;
        return;
    }
    if (!engine::Input::GetMouseButton()) return;
    // Positive when the pointer has moved left: pressed at 400 and now at 290 gives 110, past 100,
    // so the next page comes.
    const float moved = last_x - engine::Input::mousePosition().x;
    if (moved > kSwipePixels) Next();
    else if (moved < -kSwipePixels) Prev();
}

void InsPanel::Turn(engine::Node* out, float outTo, engine::Node* in) {
    isMove = false;
    // With a page missing, no tween runs to set isMove again, so it is restored here or swiping
    // would stop for good.
    if (!out || !in) {
        isMove = true;
        return;
    }
    engine::Tween::MoveLocal(*in, {0, in->localPosition().y}, kPageSeconds);
    engine::Tween::MoveLocal(*out, {outTo, out->localPosition().y}, kPageSeconds).OnComplete([this] { isMove = true; });
}

void InsPanel::Next() {
    if (index == 1) {
        index = 2;
        Turn(ins_1, -kPageOffset, ins_2);
    } else if (index == 2) {
        index = 3;
        Turn(ins_2, -kPageOffset, ins_3);
    }
}

void InsPanel::Prev() {
    if (index == 3) {
        index = 2;
        Turn(ins_3, kPageOffset, ins_2);
    } else if (index == 2) {
        index = 1;
        Turn(ins_2, kPageOffset, ins_1);
    }
}

void InsPanel::OnCloseButtonClick() {
    MediaManager::Play("button");
    node().SetActive(false);
}
