#pragma once
#include <functional>
#include <string>

#include "engine/scene/Component.h"

namespace engine {

// What the back key does while this node shows: press the node's close control (the child
// named by `button`, or the node's own button), or run an action set in code. The back key
// goes to the top-most target that shows, in draw order, so an open dialog answers before
// the screen under it.
//
//   <component type="BackTarget" button="bg/btn_close"/>
class BackTarget : public Component {
public:
    using Action = std::function<void()>;

    // The top-most target that shows, or null when nothing on screen takes the back key.
    static BackTarget* Topmost();
    // Presses the top-most target; false when there is none.
    static bool PressTopmost();

    void Configure(const LayoutAttributes& attributes) override;
    void SetAction(Action action) { action_ = std::move(action); }
    void Press();

private:
    std::string button_;
    Action action_;
};

}  // namespace engine
