#pragma once
#include <map>
#include <memory>
#include <string>

namespace qoplay {

// A text-to-text map made inside the library for one analytics call, freed when this goes.
class AttributeMap {
public:
    explicit AttributeMap(const std::map<std::string, std::string>& attributes);

    void* handle() const { return handle_.get(); }

private:
    struct Cleanup {
        void (*cleanup)(void* cmap);
        void operator()(void* cmap) const { cleanup(cmap); }
    };
    std::unique_ptr<void, Cleanup> handle_;
};

}  // namespace qoplay
