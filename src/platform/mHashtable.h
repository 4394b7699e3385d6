#pragma once
// The game's hash tables: maps in which every single operation is atomic, holding the table's
// own re-entrant lock. Keys are texts or numbers compared by value (HashKey mixes them in one
// table: a text and a number with the same digits are different keys); values are game objects,
// held as shared_ptr. get/put/remove give a default (null) value where the game gives null. The
// lock is a leaf: never take a slot lock while holding it.
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace qel {

using HashKey = std::variant<std::string, int32_t, int16_t>;

// The game's hash table: every single operation atomic.
template <class K, class V>
class mHashtable {
 public:
  mHashtable() = default;
  mHashtable(const mHashtable& o) : map_(o.snapshot()) {}
  mHashtable& operator=(const mHashtable& o) {
    if (this != &o) {
      auto copy = o.snapshot();
      std::lock_guard<std::recursive_mutex> g(m_);
      map_ = std::move(copy);
    }
    return *this;
  }

  // The value under key; V{} (null) when there is none.
  V get(const K& key) const {
    std::lock_guard<std::recursive_mutex> g(m_);
    auto it = map_.find(key);
    return it == map_.end() ? V{} : it->second;
  }
  bool containsKey(const K& key) const {
    std::lock_guard<std::recursive_mutex> g(m_);
    return map_.count(key) != 0;
  }
  // Stores value under key; returns the value it replaced, V{} when the key is new.
  V put(const K& key, V value) {
    std::lock_guard<std::recursive_mutex> g(m_);
    auto [it, added] = map_.try_emplace(key, value);
    if (added) return V{};
    V old = std::move(it->second);
    it->second = std::move(value);
    return old;
  }
  // Removes the entry of key; returns its value, V{} when there is none.
  V remove(const K& key) {
    std::lock_guard<std::recursive_mutex> g(m_);
    auto it = map_.find(key);
    if (it == map_.end()) return V{};
    V old = std::move(it->second);
    map_.erase(it);
    return old;
  }
  int size() const {
    std::lock_guard<std::recursive_mutex> g(m_);
    return static_cast<int>(map_.size());
  }
  // Empties the table.
  void clear() {
    std::lock_guard<std::recursive_mutex> g(m_);
    map_.clear();
  }
  std::unordered_map<K, V> snapshot() const {
    std::lock_guard<std::recursive_mutex> g(m_);
    return map_;
  }
  // The keys whose entries pred(key, value) accepts, in one walk under the table's lock, without
  // a copy of the table; pred must not use the table.
  template <class P>
  std::vector<K> keysWhere(P&& pred) const {
    std::vector<K> keys;
    std::lock_guard<std::recursive_mutex> g(m_);
    for (const auto& [k, v] : map_)
      if (pred(k, v)) keys.push_back(k);
    return keys;
  }
  // Map equality: the same keys with equal values.
  bool operator==(const mHashtable& o) const {
    if (this == &o) return true;
    auto other = o.snapshot();
    std::lock_guard<std::recursive_mutex> g(m_);
    return map_ == other;
  }

 protected:
  mutable std::recursive_mutex m_;
  std::unordered_map<K, V> map_;
};

// The same table under its second name.
template <class K, class V>
class mHashtable1 : public mHashtable<K, V> {};

}  // namespace qel
