#pragma once
#include <string>
#include <vector>

namespace standin {

// Promoted apps by promotion position. An app exists for a position while its icon address is
// set (Settings::PromotedIcon); its id, 1 or more, stays the same for the whole run.
class PromotedApps {
public:
    static PromotedApps& Instance();

    int Fetch(const std::string& position);  // 0 when the position has no app
    bool Has(int id) const;
    std::string Position(int id) const;
    std::string Title(int id) const;
    std::string IconUrl(int id) const;

private:
    std::vector<std::string> positions_;  // id - 1 -> position
};

}  // namespace standin
