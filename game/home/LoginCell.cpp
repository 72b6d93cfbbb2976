#include "game/home/LoginCell.h"

#include "engine/core/Log.h"
#include "engine/image/Color.h"
#include "engine/scene/Node.h"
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
    if (!day) return;
    for (const SignInDay::Caption& caption : day->captions) Write(caption.child, caption.text);
}

void LoginCell::Write(const char* child, const char* label) {
    engine::Node* found = node().Find(child);
    auto* target = found ? found->GetComponent<engine::Label>() : nullptr;
    if (!target) {
        engine::Log::Error("the sign-in day " + node().Path() + " has no label " + child);
        return;
    }
    target->text = label;
}
