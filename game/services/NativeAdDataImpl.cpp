/*
 * Forwards one native ad's texts and events to the SDK library, fetching a C function by name for
 * each call. The text getters in the header share Value, and the two event methods share Report;
 * both pass the stored id first.
 */
#include "game/services/NativeAdDataImpl.h"

#include "game/services/QoUtils.h"
#include "game/services/QoplayLibrary.h"

namespace qoplay {

namespace {
// Tells the library which integration reported an exposure or a click.
constexpr const char* kSourceTag = "native";
}  // namespace

std::string NativeAdDataImpl::Value(const char* key) const {
    auto* entry = QoplayLibrary::Entry<void(int, const char*, char*, int)>("Qoplay_Ads_getNativeAdDataValue");
    return QoUtils::ReadText(QoUtils::TEXT_SIZE,
                             [&](char* buffer, int size) { entry(nativeAdDataId_, key, buffer, size); });
}

void NativeAdDataImpl::Report(const char* entryPoint) const {
    QoplayLibrary::Entry<void(int, const char*)>(entryPoint)(nativeAdDataId_, kSourceTag);
}

void NativeAdDataImpl::onExposured() const { Report("Qoplay_Ads_nativeAdDataOnExposured"); }

void NativeAdDataImpl::onClicked() const { Report("Qoplay_Ads_nativeAdDataOnClicked"); }

// Dropping this object makes no library call, so releasing the ad takes an explicit destroy().
void NativeAdDataImpl::destroy() const {
    QoplayLibrary::Entry<void(int)>("Qoplay_Ads_destroyNativeAdData")(nativeAdDataId_);
}

}  // namespace qoplay
