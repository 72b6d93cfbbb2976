/*
 * Passes ad requests to the SDK library and brings its answers back to the game's callbacks. An
 * openAd with callbacks files them in two static maps under a new key and sends that key along.
 * The library hands the key back to OnOpenAdResult or OnAdClose, which use Answer to find, remove
 * and run the matching callback. The two maps are independent: a result leaves the close callback
 * of the same key waiting.
 */
#include "game/services/QoAds.h"

#include "game/services/NativeAdDataImpl.h"
#include "game/services/QoUtils.h"
#include "game/services/QoplayLibrary.h"

namespace qoplay {

int QoAds::s_openAdCallbackKey = 0;
std::map<int, OpenAdResultCallback> QoAds::s_openAdResultCallbacks;
std::map<int, OnAdCloseCallback> QoAds::s_onAdCloseCallbacks;

namespace {

using CAdCallback = void(int flag, int key);

// A result runs its request's callback once: the entry is taken out before the call.
template <class Callback>
void Answer(std::map<int, Callback>& table, int key, int flag) {
    // An unknown key is ignored. That covers a repeated answer and a request that gave no callback
    // of this kind.
    const auto found = table.find(key);
    if (found == table.end()) return;
    // Moved out and erased first, so the callback may itself call openAd, which adds to this same
    // map.
    Callback callback = std::move(found->second);
    table.erase(found);
    callback(flag != 0);
}

}  // namespace

bool QoAds::isAdReady(const std::string& adPositionName) {
    return QoplayLibrary::Entry<int(const char*)>("Qoplay_Ads_isAdReady")(adPositionName.c_str()) != 0;
}

bool QoAds::isAdReady(const std::string& adPositionName, const std::string& type) {
    auto* entry = QoplayLibrary::Entry<int(const char*, const char*)>("Qoplay_Ads_isAdReady2");
    return entry(adPositionName.c_str(), type.c_str()) != 0;
}

void QoAds::openAd(const std::string& adPositionName) {
    QoplayLibrary::Entry<void(const char*)>("Qoplay_Ads_openAd")(adPositionName.c_str());
}

void QoAds::openAd(const std::string& adPositionName, OpenAdResultCallback openAdResultCallback,
                   OnAdCloseCallback onAdCloseCallback) {
    auto* entry =
        QoplayLibrary::Entry<void(const char*, CAdCallback*, CAdCallback*, int)>("Qoplay_Ads_openAd_with_key");
    // Counts up from 0: the first request gets key 1, the next key 2, and an answer carrying 1
    // cannot reach the callbacks of 2.
    const int key = ++s_openAdCallbackKey;
    // Both callbacks are stored before the library is called, so an answer that arrives during
    // that call already finds them. Empty ones are not stored.
    if (openAdResultCallback) s_openAdResultCallbacks[key] = std::move(openAdResultCallback);
    if (onAdCloseCallback) s_onAdCloseCallbacks[key] = std::move(onAdCloseCallback);
    entry(adPositionName.c_str(), &OnOpenAdResult, &OnAdClose, key);
}

void QoAds::closeAd(const std::string& adPositionName) {
    QoplayLibrary::Entry<void(const char*)>("Qoplay_Ads_closeAd")(adPositionName.c_str());
}

void QoAds::closeAllBannerAd() { QoplayLibrary::Entry<void()>("Qoplay_Ads_closeAllBannerAd")(); }

void QoAds::loadNativeAdData(const std::string& adPositionName, int count) {
    QoplayLibrary::Entry<void(const char*, int)>("Qoplay_Ads_loadNativeAdData")(adPositionName.c_str(), count);
}

int QoAds::getLoadedNativeAdDataCount(const std::string& adPositionName) {
    return QoplayLibrary::Entry<int(const char*)>("Qoplay_Ads_getLoadedNativeAdDataCount")(adPositionName.c_str());
}

std::unique_ptr<NativeAdData> QoAds::fetchNativeAdData(const std::string& adPositionName) {
    const int id = QoplayLibrary::Entry<int(const char*)>("Qoplay_Ads_fetchNativeAdData")(adPositionName.c_str());
    // Only -1 means no ad here; 0 is wrapped like any other id.
    if (id == -1) return nullptr;
    return std::make_unique<NativeAdDataImpl>(id);
}

void QoAds::OnOpenAdResult(int isSuccess, int key) {
    QoUtils::Guard("ad open result", [&] { Answer(s_openAdResultCallbacks, key, isSuccess); });
}

void QoAds::OnAdClose(int isReward, int key) {
    QoUtils::Guard("ad close", [&] { Answer(s_onAdCloseCallbacks, key, isReward); });
}

}  // namespace qoplay
