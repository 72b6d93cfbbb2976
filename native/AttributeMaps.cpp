/*
 * Keeps key/value maps behind numeric handles: Create issues one, Set fills it, Describe prints it
 * in key order and Free drops it. An unknown handle is ignored, or reads as empty text.
 */
#include "AttributeMaps.h"

namespace standin {

namespace {
std::uintptr_t Number(AttributeMaps::Handle handle) { return reinterpret_cast<std::uintptr_t>(handle); }
}  // namespace

AttributeMaps& AttributeMaps::Instance() {
    static AttributeMaps maps;
    return maps;
}

AttributeMaps::Handle AttributeMaps::Create() {
    // Counting up before use makes the first handle 1, so a null handle finds no map; operator[]
    // inserts the empty map.
    maps_[++lastHandle_];
    return reinterpret_cast<Handle>(lastHandle_);  // NOLINT(performance-no-int-to-ptr): the SDK's handles are opaque
}

void AttributeMaps::Set(Handle handle, const std::string& key, const std::string& value) {
    const auto found = maps_.find(Number(handle));
    if (found != maps_.end()) found->second[key] = value;
}

std::string AttributeMaps::Describe(Handle handle) const {
    const auto found = maps_.find(Number(handle));
    if (found == maps_.end()) return "";
    std::string text;
    for (const auto& [key, value] : found->second) text += (text.empty() ? "" : ",") + key + "=" + value;
    return text;
}

void AttributeMaps::Free(Handle handle) { maps_.erase(Number(handle)); }

}  // namespace standin
