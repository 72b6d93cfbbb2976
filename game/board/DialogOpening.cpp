/*
 * Records where the card's parts rest, collapses them and grows them back while the shade fades;
 * the returned tween covers the growth alone.
 */
#include "game/board/DialogOpening.h"

#include <memory>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"

namespace {

struct CardPart {
    engine::Node* node;
    engine::Vec2 position;
    engine::Vec2 scale;
};

}  // namespace

engine::Tween DialogOpening::Play(engine::Node& dialog, const std::string& shade, float seconds) {
    // Shared ownership keeps the rest values alive in the tween's callback after Play returns.
    auto card = std::make_shared<std::vector<CardPart>>();
    for (const auto& child : dialog.children()) {
        if (child->name() != shade) {
            card->push_back({child.get(), child->localPosition(), child->localScale()});
        } else if (auto* look = child->GetComponent<engine::Graphic>()) {
            const float alpha = look->color.a;
            look->color.a = 0;
            engine::Tween::Fade(*look, alpha, seconds);
        }
    }
    // Each part scales about the dialog's middle: its offset from there shrinks with it.
    auto grow = [card](float s) {
        // Computed from rest values, never current ones: a part resting at x 200 with scale 1 is
        // at 100 with scale 0.5 when s is 0.5.
        for (const CardPart& part : *card) {
            part.node->SetLocalPosition(part.position * s);
            part.node->SetLocalScale(part.scale * s);
        }
    };
    grow(0);
    return engine::Tween::Value(0, 1, seconds, grow, &dialog);
}
