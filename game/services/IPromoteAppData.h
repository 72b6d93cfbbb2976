#pragma once
#include <string>

namespace qoplay {

// One app the SDK promotes at a promotion position.
class IPromoteAppData {
public:
    virtual ~IPromoteAppData() = default;
    virtual std::string getTitle() const = 0;
    virtual std::string getDesc() const = 0;
    virtual std::string getPosition() const = 0;
    virtual std::string getIconUrl() const = 0;
    virtual bool open() const = 0;  // asks the SDK to open the app
};

}  // namespace qoplay
