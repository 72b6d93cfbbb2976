/*
 * Fills one day's cell of the sign-in dialog from the SignInDay table and colours the cell green
 * when its day equals GameData::login_index.
 */
#include "game/home/LoginCell.h"

#include "engine/image/Color.h"
#include "engine/scene/Node.h"
#include "engine/scene/PartFinder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/GameData.h"
#include "game/home/SignInDays.h"

void LoginCell::Init(int index) {
    award_index = index;
    DayInit();
    if (award_index != GameData::login_index) return;
    if (auto* image = node().GetComponent<engine::Image>()) image->color = engine::Color(0, 1, 0, 1);
}

void LoginCell::DayInit() {
    const SignInDay* day = SignInDay::Of(award_index);
    // A number outside the table leaves the layout's own captions in place.
    if (!day) return;
    for (const SignInDay::Caption& caption : day->captions) Write(caption.child, caption.text);
}

void LoginCell::Write(const char* child, const char* label) {
    auto* target = engine::PartFinder(node(), "the sign-in day").Find<engine::Label>(child);
    // A caption whose label is absent is skipped and the others are still written.
    if (!target) return;
    target->text = label;
}
