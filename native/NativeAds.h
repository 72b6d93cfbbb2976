#pragma once
#include <map>
#include <string>

namespace standin {

// Native ads the stand-in pretends to have loaded: every load of a ready placement yields the
// asked number, each fetched ad gets an id of its own until it is destroyed.
class NativeAds {
public:
    static NativeAds& Instance();

    void Load(const std::string& position, int count);
    int LoadedCount(const std::string& position) const;
    int Fetch(const std::string& position);  // -1 when none is loaded
    std::string Value(int id, const std::string& key) const;
    void Destroy(int id);

private:
    std::map<std::string, int> loaded_;
    std::map<int, std::string> live_;  // id -> position
    int lastId_ = 0;
};

}  // namespace standin
