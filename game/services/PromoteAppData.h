#pragma once
#include "game/services/IPromoteAppData.h"

namespace qoplay {

// Holds only the library's id: every getter asks the library again.
class PromoteAppData : public IPromoteAppData {
public:
    explicit PromoteAppData(int id) : id_(id) {}

    std::string getTitle() const override;
    std::string getDesc() const override;
    std::string getPosition() const override;
    std::string getIconUrl() const override;
    bool open() const override;

private:
    std::string Read(const char* entryPoint) const;

    int id_;
};

}  // namespace qoplay
