/*
 * Implements NativeAdData on top of an integer id, turning each text getter into a query by key.
 */
#pragma once
#include "game/services/NativeAdData.h"

namespace qoplay {

// Holds only the library's id: every getter asks the library again.
class NativeAdDataImpl : public NativeAdData {
public:
    // QoAds::fetchNativeAdData rules out the id -1 before it gets here; the constructor checks
    // nothing itself.
    explicit NativeAdDataImpl(int nativeAdDataId) : nativeAdDataId_(nativeAdDataId) {}

    std::string getTitle() const override { return Value("title"); }
    std::string getDesc() const override { return Value("desc"); }
    std::string getIconUrl() const override { return Value("iconUrl"); }
    std::string getImgUrl() const override { return Value("imgUrl"); }
    std::string getLogoUrl() const override { return Value("logoUrl"); }
    void onExposured() const override;
    void onClicked() const override;
    void destroy() const override;

private:
    std::string Value(const char* key) const;
    // entryPoint must name a function taking (int, const char*): the compiler cannot check a name
    // in a string.
    void Report(const char* entryPoint) const;

    int nativeAdDataId_;
};

}  // namespace qoplay
