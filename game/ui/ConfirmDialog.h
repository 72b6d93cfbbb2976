#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"

#include "engine/scene/Component.h"
#include "engine/scene/Tween.h"

namespace engine {
class Node;
class PartFinder;
}  // namespace engine

// The home screen's yes-or-no question on the node "MainSceneManager/ConfirmDialog": a title,
// an optional line below it, 取消 and a confirm button named for the step. Cancel (the button,
// or the back key) only closes it; confirm closes it and then takes the step.
class ConfirmDialog : public engine::Component {
public:
    struct Question {
        std::string title;
        std::string detail;  // may be empty: the title then sits alone in the box
        std::string confirm;
        std::function<void()> on_confirm;
    };

    // The question of the running home screen; null on any other screen.
    static ConfirmDialog* OnHomeScreen();

    void Ask(Question question);
    void OnConfirm();
    void OnCancel();
    bool asking() const;

private:
    struct Placed {
        engine::Node* node;
        engine::Vec2 position;
        engine::Vec2 size;
    };
    void Arrange(const engine::PartFinder& parts, bool withDetail);
    void Close();

    std::vector<Placed> laid_out_;  // the layout's places, read at the first question
    std::function<void()> on_confirm_;
    engine::Tween open_;
};
