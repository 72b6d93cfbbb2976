// Ads entry points. Readiness and the way a reward video ends come from the environment
// (Settings); every result reaches the game through its callbacks on the app thread.
#include "Export.h"
#include "GameCallbacks.h"
#include "Journal.h"
#include "NativeAds.h"
#include "Settings.h"
#include "Text.h"

#include <string>

using standin::GameCallbacks;
using standin::Journal;
using standin::ReadText;
using standin::Settings;

namespace {

// Reports how the video ended, with the caller's key: "watched" gives flag 1 and other endings
// give 0, except "pending", which queues nothing. adClose must already be stored in GameCallbacks.
void QueueVideoEnd(int key) {
    const std::string end = Settings::VideoEnd();
    auto& callbacks = GameCallbacks::Instance();
    if (end == "pending") return;  // still playing: a test reports the close itself
    GameCallbacks::Later(callbacks.adClose, end == "watched" ? 1 : 0, key);
}

}  // namespace

QOPLAY_EXPORT int Qoplay_Ads_isAdReady(const char* adPositionName) {
    (void)adPositionName;
    // Readiness is one setting for the whole library, so each ad position gets the same answer.
    return Settings::VideoReady() ? 1 : 0;
}

QOPLAY_EXPORT int Qoplay_Ads_isAdReady2(const char* adPositionName, const char* type) {
    (void)type;
    return Qoplay_Ads_isAdReady(adPositionName);
}

// Opening without a key only leaves a journal line: readiness is not checked and no callback
// follows.
QOPLAY_EXPORT void Qoplay_Ads_openAd(const char* adPositionName) {
    Journal::Write("openAd " + ReadText(adPositionName));
}

// Stores both callbacks before queuing, because QueueVideoEnd reads adClose from the shared
// GameCallbacks; a later call replaces them. The key goes back unchanged, so the game can match
// results to requests. With key 7 and a ready video that is watched, openAdResult gets (1, 7) and
// then adClose gets (1, 7).
QOPLAY_EXPORT void Qoplay_Ads_openAd_with_key(const char* adPositionName,
                                              GameCallbacks::WithFlagAndKey openAdResultCallback,
                                              GameCallbacks::WithFlagAndKey onAdCloseCallback, int key) {
    auto& callbacks = GameCallbacks::Instance();
    callbacks.openAdResult = openAdResultCallback;
    callbacks.adClose = onAdCloseCallback;
    // Read once, so the journal line, the open result and the close agree with each other.
    const bool ready = Settings::VideoReady();
    Journal::Write("openAd " + ReadText(adPositionName) + " key " + std::to_string(key) + (ready ? "" : " not ready"));
    GameCallbacks::Later(callbacks.openAdResult, ready ? 1 : 0, key);
    // A video that did not open has no close to report: the game gets openAdResult with flag 0 and
    // nothing more.
    if (ready) QueueVideoEnd(key);
}

QOPLAY_EXPORT void Qoplay_Ads_closeAd(const char* adPositionName) {
    Journal::Write("closeAd " + ReadText(adPositionName));
}

QOPLAY_EXPORT void Qoplay_Ads_closeAllBannerAd() { Journal::Write("closeAllBannerAd"); }

QOPLAY_EXPORT void Qoplay_Ads_loadNativeAdData(const char* adPositionName, int count) {
    // Native ads follow the same readiness setting as videos; when it is off, the request is
    // dropped without a callback or a journal line from here.
    if (Settings::VideoReady()) standin::NativeAds::Instance().Load(ReadText(adPositionName), count);
}

QOPLAY_EXPORT int Qoplay_Ads_getLoadedNativeAdDataCount(const char* adPositionName) {
    return standin::NativeAds::Instance().LoadedCount(ReadText(adPositionName));
}

QOPLAY_EXPORT int Qoplay_Ads_fetchNativeAdData(const char* adPositionName) {
    return standin::NativeAds::Instance().Fetch(ReadText(adPositionName));
}

// The text is written into the caller's buffer of the given size rather than returned as a
// pointer, so no string has to be freed across the library's border.
QOPLAY_EXPORT void Qoplay_Ads_getNativeAdDataValue(int nativeAdDataId, const char* key, char* buffer, int size) {
    standin::WriteText(standin::NativeAds::Instance().Value(nativeAdDataId, ReadText(key)), buffer, size);
}

QOPLAY_EXPORT void Qoplay_Ads_nativeAdDataOnExposured(int nativeAdDataId, const char* from) {
    // Being shown or clicked is only written down; the loaded ad itself stays as it is until it is
    // destroyed.
    Journal::Write("nativeAd exposured " + std::to_string(nativeAdDataId) + " from " + ReadText(from));
}

QOPLAY_EXPORT void Qoplay_Ads_nativeAdDataOnClicked(int nativeAdDataId, const char* from) {
    Journal::Write("nativeAd clicked " + std::to_string(nativeAdDataId) + " from " + ReadText(from));
}

QOPLAY_EXPORT void Qoplay_Ads_destroyNativeAdData(int nativeAdDataId) {
    standin::NativeAds::Instance().Destroy(nativeAdDataId);
}
