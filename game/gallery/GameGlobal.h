#pragma once
#include "engine/scene/Component.h"

// The online income tick, alive for the whole process on a persistent root: every six
// seconds of game time it pays a tenth of the gallery's per-minute online income and notes
// that the game is still running, which is where the offline income starts counting. Game
// time stands still in the background, so a paused game earns nothing online; the time
// away is counted as offline once the process ends there.
class GameGlobal : public engine::Component {
public:
    static constexpr double kTickSeconds = 6.0;
    static constexpr int kTicksPerMinute = 10;

    // The one tick of the process, made on its first call; later calls return it.
    static GameGlobal& CreatePersistent();
    static GameGlobal* GetInstance() { return instance; }

    // One payment, as the tick makes it.
    static void PayTick();

    ~GameGlobal() override;
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine IncomeTick();

    static GameGlobal* instance;
};
