// Device, lifecycle and promotion entry points. A desktop has no vibrator, no notch and no
// splash screen: the splash is reported finished at once. Whether the library has an exit
// dialog is QOPLAY_EXIT_GAME (default 1); the dialog answers with QOPLAY_EXIT_CONFIRM (default 1).
#include "Export.h"
#include "GameCallbacks.h"
#include "Journal.h"
#include "PromotedApps.h"
#include "Settings.h"
#include "Text.h"

#include <sstream>
#include <string>

using standin::GameCallbacks;
using standin::Journal;
using standin::PromotedApps;
using standin::ReadText;
using standin::WriteText;

namespace {

// Plain substring search, case-sensitive and blind to word boundaries: with the list "bad,ugly"
// the text "badge" matches through "bad". Empty items from doubled commas are skipped, because
// searching for an empty string succeeds in every text.
bool ContainsAnyOf(const std::string& text, const std::string& commaSeparatedWords) {
    std::istringstream words(commaSeparatedWords);
    std::string word;
    while (std::getline(words, word, ','))
        if (!word.empty() && text.find(word) != std::string::npos) return true;
    return false;
}

}  // namespace

QOPLAY_EXPORT void Qoplay_Games_getSafeInsets(float* left, float* top, float* right, float* bottom) {
    // Each pointer is checked by itself, so the game may pass null for an edge it does not want.
    for (float* inset : {left, top, right, bottom})
        if (inset) *inset = 0.0f;
}

QOPLAY_EXPORT void Qoplay_Games_onSplashScreenFinish(GameCallbacks::Plain callback) {
    // Stored as well as queued, so that QoplayStandIn_reportLifecycle can call it again for
    // "splashFinished".
    GameCallbacks::Instance().splashFinished = callback;
    GameCallbacks::Later(callback);
}

// Only stores the callback; QoplayStandIn_reportLifecycle queues it when asked to report
// "becameForeground". Setting it again replaces the former one, and null clears it.
QOPLAY_EXPORT void Qoplay_Games_setOnBecameForegroundListener(GameCallbacks::Plain callback) {
    GameCallbacks::Instance().becameForeground = callback;
}

QOPLAY_EXPORT void Qoplay_Games_setOnBecameBackgroundListener(GameCallbacks::Plain callback) {
    GameCallbacks::Instance().becameBackground = callback;
}

QOPLAY_EXPORT void Qoplay_Games_setOnAwakenListener(GameCallbacks::Plain callback) {
    GameCallbacks::Instance().awaken = callback;
}

QOPLAY_EXPORT void Qoplay_Games_showToast(const char* text) { Journal::Write("toast " + ReadText(text)); }

QOPLAY_EXPORT int Qoplay_Games_isExitGame() { return standin::Settings::Flag("QOPLAY_EXIT_GAME", true) ? 1 : 0; }

QOPLAY_EXPORT void Qoplay_Games_openExitGame(GameCallbacks::WithFlag callback) {
    Journal::Write("openExitGame");
    GameCallbacks::Instance().exitGame = callback;
    // The answer is read from the setting now, not when the queued call runs. The callback was
    // stored first so that "exitConfirmed" and "exitCancelled" can later send it 1 or 0 again.
    GameCallbacks::Later(callback, standin::Settings::Flag("QOPLAY_EXIT_CONFIRM", true) ? 1 : 0);
}

// QOPLAY_BAD_WORDS is a comma-separated list; while it is unset there are no words to find and the
// answer is 0.
QOPLAY_EXPORT int Qoplay_Games_isBadWord(const char* text) {
    return ContainsAnyOf(ReadText(text), standin::Settings::Text("QOPLAY_BAD_WORDS")) ? 1 : 0;
}

QOPLAY_EXPORT void Qoplay_Games_onPauseMusic(GameCallbacks::Plain callback) {
    GameCallbacks::Instance().pauseMusic = callback;
}

QOPLAY_EXPORT void Qoplay_Games_onResumeMusic(GameCallbacks::Plain callback) {
    GameCallbacks::Instance().resumeMusic = callback;
}

QOPLAY_EXPORT int Qoplay_Games_hasVibrator() { return 0; }

QOPLAY_EXPORT void Qoplay_Games_vibrate(int milliseconds, int amplitude) {
    Journal::Write("vibrate " + std::to_string(milliseconds) + " " + std::to_string(amplitude));
}

QOPLAY_EXPORT void Qoplay_Games_cancelVibrate() { Journal::Write("cancelVibrate"); }

QOPLAY_EXPORT void Qoplay_Games_getUserId(char* buffer, int size) {
    WriteText(standin::Settings::Text("QOPLAY_USER_ID", "desktop-player"), buffer, size);
}

QOPLAY_EXPORT int Qoplay_Games_fetchPromoteAppData(const char* position) {
    Journal::Write("fetchPromoteAppData " + ReadText(position));
    // The result is the app's id, 1 or more, which the getters below take, or 0 when the position
    // has no icon set.
    return PromotedApps::Instance().Fetch(ReadText(position));
}

// Like the getters after it, writes an empty string for an unknown id, so the game's buffer does
// not keep old text.
QOPLAY_EXPORT void Qoplay_Games_getPromoteAppPosition(int id, char* buffer, int size) {
    WriteText(PromotedApps::Instance().Position(id), buffer, size);
}

QOPLAY_EXPORT void Qoplay_Games_getPromoteAppTitle(int id, char* buffer, int size) {
    WriteText(PromotedApps::Instance().Title(id), buffer, size);
}

QOPLAY_EXPORT void Qoplay_Games_getPromoteAppDesc(int id, char* buffer, int size) {
    WriteText(PromotedApps::Instance().Has(id) ? "桌面版推荐应用" : "", buffer, size);
}

QOPLAY_EXPORT void Qoplay_Games_getPromoteAppIconUrl(int id, char* buffer, int size) {
    WriteText(PromotedApps::Instance().IconUrl(id), buffer, size);
}

QOPLAY_EXPORT int Qoplay_Games_openPromoteApp(int id) {
    // An id that Fetch never gave out returns 0 and leaves no line in the journal.
    if (!PromotedApps::Instance().Has(id)) return 0;
    Journal::Write("openPromoteApp " + PromotedApps::Instance().Position(id));
    return 1;
}
