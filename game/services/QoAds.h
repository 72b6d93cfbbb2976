#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "game/services/NativeAdData.h"

namespace qoplay {

using OpenAdResultCallback = std::function<void(bool isSuccess)>;
using OnAdCloseCallback = std::function<void(bool isReward)>;

// Ads of the native SDK. Every request with callbacks gets a key of its own, so a late
// result reaches the request it belongs to and no other. Main thread only.
class QoAds {
public:
    static bool isAdReady(const std::string& adPositionName);
    static bool isAdReady(const std::string& adPositionName, const std::string& type);
    static void openAd(const std::string& adPositionName);
    static void openAd(const std::string& adPositionName, OpenAdResultCallback openAdResultCallback,
                       OnAdCloseCallback onAdCloseCallback = {});
    static void closeAd(const std::string& adPositionName);
    static void closeAllBannerAd();

    static void loadNativeAdData(const std::string& adPositionName, int count);
    static int getLoadedNativeAdDataCount(const std::string& adPositionName);
    static std::unique_ptr<NativeAdData> fetchNativeAdData(const std::string& adPositionName);

private:
    // The one pair of C callbacks handed to the library for every request.
    static void OnOpenAdResult(int isSuccess, int key);
    static void OnAdClose(int isReward, int key);

    static int s_openAdCallbackKey;
    static std::map<int, OpenAdResultCallback> s_openAdResultCallbacks;
    static std::map<int, OnAdCloseCallback> s_onAdCloseCallbacks;
};

}  // namespace qoplay
