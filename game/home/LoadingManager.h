#pragma once
#include "engine/scene/Component.h"

// The start-up screen: loads the player's progress, reads once whether this run has ads,
// and two seconds later opens the home screen.
class LoadingManager : public engine::Component {
public:
    static constexpr double kShowSeconds = 2.0;

    // What the start-up screen does before it waits; a start straight on the board does it too.
    // The tables and the service facade must exist already.
    static void PrepareRun();

    void Awake() override;
    void EnterGame();
};
