#pragma once

#include <cstddef>
#include <deque>
#include <unordered_map>

// A map from id to value that enumerates in insertion order: the catalogue lists tables and
// categories in the order the content files give them. Values never move once added, so a
// pointer from Find stays valid for the map's lifetime.
template <class V>
class OrderedIdMap {
public:
    // False, and nothing changes, when the id is already present.
    bool Add(int id, V value) {
        if (Contains(id)) return false;
        index_.emplace(id, values_.size());
        values_.push_back(std::move(value));
        return true;
    }

    bool Contains(int id) const { return index_.contains(id); }

    const V* Find(int id) const {
        const auto found = index_.find(id);
        return found == index_.end() ? nullptr : &values_[found->second];
    }
    V* Find(int id) { return const_cast<V*>(static_cast<const OrderedIdMap&>(*this).Find(id)); }

    std::size_t size() const { return values_.size(); }
    auto begin() const { return values_.begin(); }
    auto end() const { return values_.end(); }

private:
    std::deque<V> values_;
    std::unordered_map<int, std::size_t> index_;
};
