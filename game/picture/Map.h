#pragma once
#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// The game's hash map. Entries are visited in the order in which their keys first entered
// it, and nothing is ever removed: the progress record is written in that order, and the
// fill tool's visiting order decides the record's key order.
template <class K, class V>
class Map {
public:
    bool ContainsKey(const K& key) const { return index_.contains(key); }

    V* Find(const K& key) {
        const auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    const V* Find(const K& key) const { return const_cast<Map*>(this)->Find(key); }

    // False, and the old value kept, when the key is already present.
    bool Add(const K& key, V value) {
        const auto [it, added] = index_.try_emplace(key, entries_.size());
        if (added) entries_.emplace_back(key, std::move(value));
        return added;
    }

    V& operator[](const K& key) {
        Add(key, V{});
        return *Find(key);
    }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void reserve(std::size_t n) {
        entries_.reserve(n);
        index_.reserve(n);
    }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<std::pair<K, V>> entries_;
    std::unordered_map<K, std::size_t> index_;
};
