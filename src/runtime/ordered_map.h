#pragma once
// A map that iterates in insertion order, for the thumbnail maps whose "first N" the store
// keeps. Replacing a value keeps its place; erasing keeps the order of the rest.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ovinta {

template <typename K, typename V, typename Hash = std::hash<K>>
class OrderedMap {
public:
    using value_type = std::pair<K, V>;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> items) {
        for (auto& [k, v] : items) insert(k, v);
    }

    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

    bool contains(const K& key) const { return index_.count(key) > 0; }
    const V* find(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &items_[it->second].second;
    }
    std::optional<V> value(const K& key) const {
        if (auto v = find(key)) return *v;
        return std::nullopt;
    }

    // Sets the value; a new key goes to the end, an existing one keeps its place.
    void insert(const K& key, V value) {
        auto it = index_.find(key);
        if (it != index_.end()) {
            items_[it->second].second = std::move(value);
            return;
        }
        index_.emplace(key, items_.size());
        items_.emplace_back(key, std::move(value));
    }
    bool erase(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        items_.erase(items_.begin() + std::ptrdiff_t(it->second));
        reindex();
        return true;
    }
    template <typename Pred>
    void eraseIf(Pred pred) {
        std::erase_if(items_, [&](const value_type& item) { return pred(item.first, item.second); });
        reindex();
    }
    void clear() {
        items_.clear();
        index_.clear();
    }
    std::vector<K> keys() const {
        std::vector<K> result;
        result.reserve(items_.size());
        for (auto& [k, _] : items_) result.push_back(k);
        return result;
    }

    // Equal when they hold the same keys with the same values, whatever their order.
    friend bool operator==(const OrderedMap& a, const OrderedMap& b) {
        if (a.size() != b.size()) return false;
        for (auto& [k, v] : a.items_) {
            auto other = b.find(k);
            if (!other || !(*other == v)) return false;
        }
        return true;
    }

private:
    void reindex() {
        index_.clear();
        for (std::size_t i = 0; i < items_.size(); ++i) index_.emplace(items_[i].first, i);
    }
    std::vector<value_type> items_;
    std::unordered_map<K, std::size_t, Hash> index_;
};

}  // namespace ovinta
