/*
 * Connects the game to the SDK library's device, lifecycle and promotion functions. Plain requests
 * fetch a C function by name and call it at once. Listeners go through Listen, which keeps the
 * game's callback in a static slot and registers a fixed C callback. When the library calls that
 * one, it runs the slot through CallKept, which leaves the slot set, or CallOnce, which empties
 * it.
 */
#include "game/services/QoGames.h"

#include <utility>

#include "game/services/PromoteAppData.h"
#include "game/services/QoUtils.h"
#include "game/services/QoplayLibrary.h"

namespace qoplay {

// The slots are static because a plain C callback carries no object to find them through. Each
// starts empty, and an empty slot is skipped when its event arrives.
OnSplashScreenFinishListener QoGames::s_onSplashScreenFinishListener;
OnBecameForegroundListener QoGames::s_onBecameForegroundListener;
OnBecameBackgroundListener QoGames::s_onBecameBackgroundListener;
OnAwakenListener QoGames::s_onAwakenListener;
OpenExitGameCallback QoGames::s_openExitGameCallback;
OnPauseMusicFunc QoGames::s_onPauseMusicFunc;
OnResumeMusicFunc QoGames::s_onResumeMusicFunc;

namespace {

using CPlain = void();
using CWithFlag = void(int);

// Stores the game's callback and hands the library the slot's C callback.
template <class Slot, class CCallback>
void Listen(const char* entryPoint, Slot& slot, Slot callback, CCallback* native) {
    // Looked up before the slot changes, so if the lookup throws, the previous listener stays in
    // place.
    auto* entry = QoplayLibrary::Entry<void(CCallback*)>(entryPoint);
    // The slot is filled before the library hears of it, so an event raised during registration
    // already reaches the new callback. Passing an empty callback clears the slot; later events
    // then do nothing.
    slot = std::move(callback);
    entry(native);
}

// A persistent slot keeps its callback.
template <class Slot, class... Args>
void CallKept(const char* what, const Slot& slot, Args... args) {
    // The callback runs in place, without a copy, and is there again for the next event.
    QoUtils::Guard(what, [&] {
        if (slot) slot(args...);
    });
}

// A one-shot slot is emptied before the call, so the callback may set a new one.
template <class Slot, class... Args>
void CallOnce(const char* what, Slot& slot, Args... args) {
    QoUtils::Guard(what, [&] {
        // Two openExitGame calls before any answer share one slot: the second callback replaces
        // the first, the first answer runs it, and a second answer finds the slot empty and does
        // nothing.
        if (Slot callback = std::exchange(slot, {})) callback(args...);
    });
}

}  // namespace

Rect QoGames::getSafeInsets() {
    Rect insets;
    // The library fills the four fields through pointers, so their order must stay left, top,
    // right, bottom.
    QoplayLibrary::Entry<void(float*, float*, float*, float*)>("Qoplay_Games_getSafeInsets")(
        &insets.left, &insets.top, &insets.right, &insets.bottom);
    return insets;
}

// The slot and the C callback named here must belong together. Most slots have the same type,
// std::function<void()>, so the compiler would accept a mixed-up pair.
void QoGames::onSplashScreenFinish(OnSplashScreenFinishListener listener) {
    Listen<OnSplashScreenFinishListener, CPlain>("Qoplay_Games_onSplashScreenFinish", s_onSplashScreenFinishListener,
                                                 std::move(listener), &OnSplashScreenFinish);
}

void QoGames::setOnBecameForegroundListener(OnBecameForegroundListener listener) {
    Listen<OnBecameForegroundListener, CPlain>("Qoplay_Games_setOnBecameForegroundListener",
                                               s_onBecameForegroundListener, std::move(listener), &OnBecameForeground);
}

void QoGames::setOnBecameBackgroundListener(OnBecameBackgroundListener listener) {
    Listen<OnBecameBackgroundListener, CPlain>("Qoplay_Games_setOnBecameBackgroundListener",
                                               s_onBecameBackgroundListener, std::move(listener), &OnBecameBackground);
}

void QoGames::setOnAwakenListener(OnAwakenListener listener) {
    Listen<OnAwakenListener, CPlain>("Qoplay_Games_setOnAwakenListener", s_onAwakenListener, std::move(listener),
                                     &OnAwaken);
}

void QoGames::onPauseMusic(OnPauseMusicFunc func) {
    Listen<OnPauseMusicFunc, CPlain>("Qoplay_Games_onPauseMusic", s_onPauseMusicFunc, std::move(func), &OnPauseMusic);
}

void QoGames::onResumeMusic(OnResumeMusicFunc func) {
    Listen<OnResumeMusicFunc, CPlain>("Qoplay_Games_onResumeMusic", s_onResumeMusicFunc, std::move(func),
                                      &OnResumeMusic);
}

// The only listener whose event carries a value: the library's int flag, which OnOpenExitGame
// turns into a bool.
void QoGames::openExitGame(OpenExitGameCallback callback) {
    Listen<OpenExitGameCallback, CWithFlag>("Qoplay_Games_openExitGame", s_openExitGameCallback, std::move(callback),
                                            &OnOpenExitGame);
}

void QoGames::showToast(const std::string& text) {
    QoplayLibrary::Entry<void(const char*)>("Qoplay_Games_showToast")(text.c_str());
}

bool QoGames::isExitGame() { return QoplayLibrary::Entry<int()>("Qoplay_Games_isExitGame")() != 0; }

bool QoGames::isBadWord(const std::string& text) {
    return QoplayLibrary::Entry<int(const char*)>("Qoplay_Games_isBadWord")(text.c_str()) != 0;
}

bool QoGames::hasVibrator() { return QoplayLibrary::Entry<int()>("Qoplay_Games_hasVibrator")() != 0; }

void QoGames::vibrate(int milliseconds, int amplitude) {
    QoplayLibrary::Entry<void(int, int)>("Qoplay_Games_vibrate")(milliseconds, amplitude);
}

void QoGames::cancelVibrate() { QoplayLibrary::Entry<void()>("Qoplay_Games_cancelVibrate")(); }

std::string QoGames::getUserId() {
    auto* entry = QoplayLibrary::Entry<void(char*, int)>("Qoplay_Games_getUserId");
    // This C function takes just a buffer and a size, so it can go to ReadText directly, without a
    // lambda to add an id.
    return QoUtils::ReadText(QoUtils::USER_ID_SIZE, entry);
}

std::unique_ptr<IPromoteAppData> QoGames::fetchPromoteAppData(const std::string& position) {
    const int id = QoplayLibrary::Entry<int(const char*)>("Qoplay_Games_fetchPromoteAppData")(position.c_str());
    // Ids start at 1 here: 0 and negative values mean no app, unlike native ads, where only -1
    // does.
    if (id < 1) return nullptr;
    return std::make_unique<PromoteAppData>(id);
}

void QoGames::OnSplashScreenFinish() { CallOnce("splash finished", s_onSplashScreenFinishListener); }

void QoGames::OnBecameForeground() { CallKept("became foreground", s_onBecameForegroundListener); }

void QoGames::OnBecameBackground() { CallKept("became background", s_onBecameBackgroundListener); }

void QoGames::OnAwaken() { CallKept("awaken", s_onAwakenListener); }

void QoGames::OnPauseMusic() { CallKept("pause music", s_onPauseMusicFunc); }

void QoGames::OnResumeMusic() { CallKept("resume music", s_onResumeMusicFunc); }

// Any non-zero flag reaches the callback as true, so 1 becomes true and 0 false.
void QoGames::OnOpenExitGame(int isConfirmExit) { CallOnce("exit game", s_openExitGameCallback, isConfirmExit != 0); }

}  // namespace qoplay
