#pragma once
#include "engine/scene/Component.h"

class MainThreadDispatcher;

// Lives on a hidden persistent node and gives its dispatcher one pass per frame.
class MainThreadDispatchHelper : public engine::Component {
public:
    explicit MainThreadDispatchHelper(MainThreadDispatcher& dispatcher);

    // The dispatcher is going away first; the node may outlive it.
    void Release() { dispatcher_ = nullptr; }

    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Dispatching();

    MainThreadDispatcher* dispatcher_;
};
