// Not part of the SDK: controls with which tests and QA make the stand-in report what a
// real SDK reports on its own (an ad closing late, the app coming to the foreground).
#include "AppThread.h"
#include "Export.h"
#include "GameCallbacks.h"
#include "Text.h"

#include <string>

using standin::GameCallbacks;

QOPLAY_EXPORT void QoplayStandIn_reportAdOpenResult(int key, int isSuccess) {
    GameCallbacks::Later(GameCallbacks::Instance().openAdResult, isSuccess, key);
}

QOPLAY_EXPORT void QoplayStandIn_reportAdClose(int key, int isReward) {
    GameCallbacks::Later(GameCallbacks::Instance().adClose, isReward, key);
}

// event: splashFinished, becameForeground, becameBackground, awaken, pauseMusic,
// resumeMusic, exitConfirmed, exitCancelled
QOPLAY_EXPORT void QoplayStandIn_reportLifecycle(const char* event) {
    const std::string name = standin::ReadText(event);
    auto& callbacks = GameCallbacks::Instance();
    if (name == "splashFinished") GameCallbacks::Later(callbacks.splashFinished);
    if (name == "becameForeground") GameCallbacks::Later(callbacks.becameForeground);
    if (name == "becameBackground") GameCallbacks::Later(callbacks.becameBackground);
    if (name == "awaken") GameCallbacks::Later(callbacks.awaken);
    if (name == "pauseMusic") GameCallbacks::Later(callbacks.pauseMusic);
    if (name == "resumeMusic") GameCallbacks::Later(callbacks.resumeMusic);
    if (name == "exitConfirmed") GameCallbacks::Later(callbacks.exitGame, 1);
    if (name == "exitCancelled") GameCallbacks::Later(callbacks.exitGame, 0);
}

// A real SDK may ask for the app thread while already on it; this does so from the caller.
QOPLAY_EXPORT void QoplayStandIn_requestAppThreadHere() { standin::AppThread::Instance().RequestHere(); }
