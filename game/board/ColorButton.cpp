/*
 * Fills a palette slot from a colour and the number of its cells still to paint, and turns a press
 * into a selection. RefreshColor looks the parts up on first use, stores the colour's key and
 * chooses between number and check mark. A press reads that key and the image's colour back, so
 * they must stay in step.
 */
#include "game/board/ColorButton.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/PartCheck.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/board/Scene2DManager.h"
#include "game/board/UI2DManager.h"
#include "game/picture/ColorKey.h"

namespace {

bool IsFinished(const std::string& color16) { return Scene2DManager::GetInstance()->GetColorCount(color16) <= 0; }

}  // namespace

void ColorButton::RequireParts(engine::PartCheck& parts) const {
    parts.Child<engine::Image>("", "Image")
        .Child<engine::Button>("", "Button")
        .Child<engine::Label>("Text", "Label")
        .Child<engine::Image>("check", "Image");
}

bool ColorButton::FindParts() {
    // The lookup runs once, so the listener below cannot be added twice and a failure is logged
    // once.
    if (init) return image && text && check;
    init = true;
    image = node().GetComponent<engine::Image>();
    engine::Node* number = node().Find("Text");
    engine::Node* mark = node().Find("check");
    text = number ? number->GetComponent<engine::Label>() : nullptr;
    check = mark ? mark->GetComponent<engine::Image>() : nullptr;
    auto* button = node().GetComponent<engine::Button>();
    if (!image || !text || !check || !button) {
        engine::Log::Error("a palette button needs an image, a button, Text and check: " + node().Path());
        // The early return above does not test the button, so a null image is what keeps later
        // calls failing.
        image = nullptr;
        return false;
    }
    button->AddListener([this] { OnButtonClick(); });
    return true;
}

void ColorButton::RefreshColor(int index, const engine::Color& color) {
    // A hidden slot keeps its previous key, so code matching keys must also test that the button
    // is active.
    if (!FindParts() || color.a != 1) {
        node().SetActive(false);
        return;
    }
    node().SetActive(true);
    color16 = ColorKey::Of(color);
    image->color = color;
    const engine::Color ink = Scene2DManager::GetFontColor(color);
    text->color = ink;
    check->color = ink;
    text->text = std::to_string(index);
    if (IsFinished(color16)) {
        ShowFinished();
        return;
    }
    text->node().SetActive(true);
    check->node().SetActive(false);
}

void ColorButton::ShowFinished() {
    if (!FindParts()) return;
    text->node().SetActive(false);
    check->node().SetActive(true);
}

void ColorButton::OnButtonClick() {
    if (IsFinished(color16)) return;
    UI2DManager::GetInstance()->ShowColor(color16, image->color, node());
    Scene2DManager::GetInstance()->OnSelectColorChange();
}
