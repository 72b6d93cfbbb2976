/*
 * Counts loaded ads per position and turns one into a live id at each Fetch; Value answers for
 * live ids until Destroy removes them.
 */
#include "NativeAds.h"

namespace standin {

NativeAds& NativeAds::Instance() {
    static NativeAds ads;
    return ads;
}

void NativeAds::Load(const std::string& position, int count) {
    if (count > 0) loaded_[position] += count;
}

int NativeAds::LoadedCount(const std::string& position) const {
    const auto found = loaded_.find(position);
    return found == loaded_.end() ? 0 : found->second;
}

int NativeAds::Fetch(const std::string& position) {
    const auto found = loaded_.find(position);
    // A used-up position stays in the map with 0, so a missing entry and a zero count both mean no
    // ad.
    if (found == loaded_.end() || found->second == 0) return -1;
    --found->second;
    live_[++lastId_] = position;
    return lastId_;
}

std::string NativeAds::Value(int id, const std::string& key) const {
    const auto found = live_.find(id);
    if (found == live_.end()) return "";
    return found->second + " #" + std::to_string(id) + " " + key;
}

void NativeAds::Destroy(int id) { live_.erase(id); }

}  // namespace standin
