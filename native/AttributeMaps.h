#pragma once
#include <cstdint>
#include <map>
#include <string>

namespace standin {

// The analytics attribute maps the game builds around one event. Handles are numbers we hand
// out, never addresses, so a stale handle from the game finds nothing instead of freed memory.
class AttributeMaps {
public:
    using Handle = void*;
    using Map = std::map<std::string, std::string>;

    static AttributeMaps& Instance();

    Handle Create();
    void Set(Handle handle, const std::string& key, const std::string& value);
    std::string Describe(Handle handle) const;  // "k=v,k=v"
    void Free(Handle handle);

private:
    std::map<std::uintptr_t, Map> maps_;
    std::uintptr_t lastHandle_ = 0;
};

}  // namespace standin
