/*
 * Hands out ids to positions in the order they are first fetched; the other methods look a
 * position up by id and read its title and icon from Settings at each call.
 */
#include "PromotedApps.h"

#include "Settings.h"

#include <algorithm>

namespace standin {

PromotedApps& PromotedApps::Instance() {
    static PromotedApps apps;
    return apps;
}

int PromotedApps::Fetch(const std::string& position) {
    if (Settings::PromotedIcon(position).empty()) return 0;
    // A position seen before gets its old id. Entries are never removed, so with "a" and "b"
    // stored, "b" is 2 each time.
    const auto found = std::find(positions_.begin(), positions_.end(), position);
    if (found != positions_.end()) return static_cast<int>(found - positions_.begin()) + 1;
    positions_.push_back(position);
    return static_cast<int>(positions_.size());
}

bool PromotedApps::Has(int id) const { return id >= 1 && id <= static_cast<int>(positions_.size()); }

std::string PromotedApps::Position(int id) const { return Has(id) ? positions_[id - 1] : ""; }

std::string PromotedApps::Title(int id) const {
    return Has(id) ? Settings::Text(("QOPLAY_PROMOTE_" + Position(id) + "_TITLE").c_str(), "推荐游戏") : "";
}

std::string PromotedApps::IconUrl(int id) const { return Has(id) ? Settings::PromotedIcon(Position(id)) : ""; }

}  // namespace standin
