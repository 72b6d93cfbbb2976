/*
 * Declares a purely static front to the native SDK, with no object to create. Calls go out through
 * the public methods, and events come back through the private C callbacks, each of which reads
 * the static slot its setter filled. Adding an event therefore takes a setter, a C callback and a
 * slot, plus the slot's definition in the source file.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "game/services/IPromoteAppData.h"
#include "game/services/Rect.h"

namespace qoplay {

using OnSplashScreenFinishListener = std::function<void()>;
using OnBecameForegroundListener = std::function<void()>;
using OnBecameBackgroundListener = std::function<void()>;
using OnAwakenListener = std::function<void()>;
using OnPauseMusicFunc = std::function<void()>;
using OnResumeMusicFunc = std::function<void()>;
using OpenExitGameCallback = std::function<void(bool isConfirmExit)>;

// Device, lifecycle and promotion services of the native SDK. Each listener has one slot: a
// new listener replaces the old one. Main thread only.
class QoGames {
public:
    static Rect getSafeInsets();

    static void onSplashScreenFinish(OnSplashScreenFinishListener listener);  // one-shot
    // Stays set after each event, as do the other listeners not marked one-shot.
    static void setOnBecameForegroundListener(OnBecameForegroundListener listener);
    static void setOnBecameBackgroundListener(OnBecameBackgroundListener listener);
    static void setOnAwakenListener(OnAwakenListener listener);
    static void onPauseMusic(OnPauseMusicFunc func);
    static void onResumeMusic(OnResumeMusicFunc func);

    static void showToast(const std::string& text);
    static bool isExitGame();
    // Returns without the player's answer, which comes later or during the call through the
    // callback.
    static void openExitGame(OpenExitGameCallback callback);  // one-shot
    static bool isBadWord(const std::string& text);

    static bool hasVibrator();
    static void vibrate(int milliseconds, int amplitude);
    static void cancelVibrate();
    static std::string getUserId();

    // Null when the library has no app for the position. The caller owns the object and must keep
    // it as long as anything points to it.
    static std::unique_ptr<IPromoteAppData> fetchPromoteAppData(const std::string& position);

private:
    // The C callbacks handed to the library, one per slot.
    static void OnSplashScreenFinish();
    static void OnBecameForeground();
    static void OnBecameBackground();
    static void OnAwaken();
    static void OnPauseMusic();
    static void OnResumeMusic();
    static void OnOpenExitGame(int isConfirmExit);

    // Shared by the whole process, so a callback must not capture something that dies before the
    // slot is replaced or emptied.
    static OnSplashScreenFinishListener s_onSplashScreenFinishListener;
    static OnBecameForegroundListener s_onBecameForegroundListener;
    static OnBecameBackgroundListener s_onBecameBackgroundListener;
    static OnAwakenListener s_onAwakenListener;
    static OpenExitGameCallback s_openExitGameCallback;
    static OnPauseMusicFunc s_onPauseMusicFunc;
    static OnResumeMusicFunc s_onResumeMusicFunc;
};

}  // namespace qoplay
