#pragma once
#include <string>

namespace qoplay {

// One native ad the game lays out itself.
class NativeAdData {
public:
    virtual ~NativeAdData() = default;
    virtual std::string getTitle() const = 0;
    virtual std::string getDesc() const = 0;
    virtual std::string getIconUrl() const = 0;
    virtual std::string getImgUrl() const = 0;
    virtual std::string getLogoUrl() const = 0;
    virtual void onExposured() const = 0;
    virtual void onClicked() const = 0;
    virtual void destroy() const = 0;  // the library may release the ad
};

}  // namespace qoplay
