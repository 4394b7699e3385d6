#pragma once
// Ordering the server's long lists (friends, clan members, stalls) in O(n log n): each entry's
// sort key is taken once, the keys are ordered by std::stable_sort, so entries of equal keys keep
// the order they came in, and the entries go back in that order.
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/MyVector.h"

namespace qel {

// Orders the entries that `movable` accepts among the places they hold; the others stay where
// they are. before(a, b): the key a goes before the key b (a strict weak order).
template <class T, class KeyOf, class Before, class Movable>
void stableSortBy(std::vector<T>& items, KeyOf keyOf, Before before, Movable movable) {
  using Key = decltype(keyOf(items.front()));
  std::vector<size_t> places;
  std::vector<std::pair<Key, T>> keyed;
  for (size_t i = 0; i < items.size(); ++i) {
    if (!movable(items[i])) continue;
    places.push_back(i);
    keyed.emplace_back(keyOf(items[i]), std::move(items[i]));
  }
  std::stable_sort(keyed.begin(), keyed.end(),
                   [&](const auto& a, const auto& b) { return before(a.first, b.first); });
  for (size_t k = 0; k < places.size(); ++k) items[places[k]] = std::move(keyed[k].second);
}

template <class T, class KeyOf, class Before>
void stableSortBy(std::vector<T>& items, KeyOf keyOf, Before before) {
  stableSortBy(items, keyOf, before, [](const T&) { return true; });
}

// The same on a shared list: one copy taken and written back under the list's lock, so a list
// of tens of thousands is held only as long as the sort of its copy takes.
template <class T, class Order>
void orderShared(MyVector<T>& list, Order order) {
  auto lock = list.lock();
  std::vector<T> items = list.snapshot();
  order(items);
  for (size_t i = 0; i < items.size(); ++i) list.setElementAt(items[i], static_cast<int>(i));
}

}  // namespace qel
