#include "game/services/AttributeMap.h"

#include "game/services/QoplayLibrary.h"

namespace qoplay {

// Every entry point is found before the map exists, so a missing one cannot leak it.
AttributeMap::AttributeMap(const std::map<std::string, std::string>& attributes)
    : handle_(nullptr, Cleanup{QoplayLibrary::Entry<void(void*)>("qoplay_cmap_cleanup")}) {
    auto* setValue = QoplayLibrary::Entry<void(void*, const char*, const char*)>("qoplay_cmap_setValue_str_str");
    auto* init = QoplayLibrary::Entry<void*()>("qoplay_cmap_init_str_str");
    handle_.reset(init());
    for (const auto& [key, value] : attributes) setValue(handle_.get(), key.c_str(), value.c_str());
}

}  // namespace qoplay
