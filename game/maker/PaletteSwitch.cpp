/*
 * Puts a knob over one of two labels and copies that label's text onto it; Awake finds the parts,
 * and Show does nothing while the wanted label or the knob is missing.
 */
#include "game/maker/PaletteSwitch.h"

#include "engine/scene/Node.h"
#include "engine/scene/PartFinder.h"
#include "engine/ui/Label.h"

void PaletteSwitch::Awake() {
    const engine::PartFinder parts(node(), "the palette switch");
    classic_ = parts.Find<engine::Label>("classic");
    natural_ = parts.Find<engine::Label>("natural");
    knob_ = parts.Find("knob");
    knobText_ = parts.Find<engine::Label>("knob/Text");
}

void PaletteSwitch::Show(PhotoPalette::Mode mode, bool slide) {
    engine::Label* half = Half(mode);
    if (!half || !knob_) return;
    if (knobText_) knobText_->text = half->text;
    const engine::Vec2 place{half->node().localPosition().x, knob_->localPosition().y};
    // A slide still running is ended first, or it would go on moving the knob against the new
    // place.
    slide_.Kill();
    if (slide) slide_ = engine::Tween::MoveLocal(*knob_, place, kSlideSeconds);
    else knob_->SetLocalPosition(place);
}

const std::string& PaletteSwitch::ShownName() const {
    static const std::string none;
    return knobText_ ? knobText_->text : none;
}
