/*
 * Switches its own node off on being enabled where a touch screen is present.
 */
#include "game/tutorial/MouseHint.h"

#include "engine/platform/TouchScreen.h"
#include "engine/scene/Node.h"

void MouseHint::OnEnable() {
    if (engine::TouchScreen::Present()) node().SetActive(false);
}
