#pragma once
// The game's list: an ordered, growable array in which every single operation is atomic, holding
// the vector's own re-entrant lock. Game objects are held as shared_ptr and compared by identity;
// texts and numbers by value. Only single operations are atomic: a caller that needs a sequence
// to be atomic holds lock() across it. The lock is a leaf: never take a slot lock while holding
// it. Its count is kept beside the lock: size() and isEmpty() take no lock, and an empty list
// answers snapshot(), removeAllElements() and the walks without it, so the many lists that stay
// empty cost no lock.
#include <algorithm>
#include <atomic>
#include <mutex>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/GameError.h"

namespace qel {

// The game's list: every single operation atomic.
template <class T>
class MyVector {
 public:
  static constexpr int kInitialCapacity = 10;

  MyVector() { items_.reserve(kInitialCapacity); }
  MyVector(const MyVector& o) : MyVector() { assignFrom(o.snapshot()); }
  MyVector& operator=(const MyVector& o) {
    if (this != &o) {
      std::vector<T> copy = o.snapshot();
      std::lock_guard<std::recursive_mutex> g(m_);
      assignFrom(std::move(copy));
    }
    return *this;
  }

  // Holds the vector's lock for a sequence of operations.
  std::unique_lock<std::recursive_mutex> lock() const {
    return std::unique_lock<std::recursive_mutex>(m_);
  }

  void addElement(T e) {
    std::lock_guard<std::recursive_mutex> g(m_);
    grow();
    items_.push_back(std::move(e));
    counted();
  }
  T elementAt(int index) const {
    std::lock_guard<std::recursive_mutex> g(m_);
    return at(items_, index);
  }
  void insertElementAt(T e, int index) {
    std::lock_guard<std::recursive_mutex> g(m_);
    if (index < 0 || index > size()) throwIndex(index, size());
    grow();
    items_.insert(items_.begin() + index, std::move(e));
    counted();
  }
  bool removeElement(const T& e) {
    std::lock_guard<std::recursive_mutex> g(m_);
    int i = indexOf(e);
    if (i < 0) return false;
    removeElementAt(i);
    return true;
  }
  void removeElementAt(int index) {
    std::lock_guard<std::recursive_mutex> g(m_);
    if (index < 0 || index >= size()) throwIndex(index, size());
    eraseAt(index);
  }
  // The count kept beside the lock, which every change sets before it lets the lock go.
  int size() const { return count_.load(std::memory_order_acquire); }
  bool isEmpty() const { return size() == 0; }
  void removeAllElements() {
    if (count_.load(std::memory_order_acquire) == 0) return;
    std::lock_guard<std::recursive_mutex> g(m_);
    items_.clear();
    counted();
  }
  T firstElement() const {
    std::lock_guard<std::recursive_mutex> g(m_);
    if (items_.empty()) throw GameError("no such element: empty vector");
    return items_.front();
  }
  T lastElement() const {
    std::lock_guard<std::recursive_mutex> g(m_);
    if (items_.empty()) throw GameError("no such element: empty vector");
    return items_.back();
  }
  int indexOf(const T& e) const {
    std::lock_guard<std::recursive_mutex> g(m_);
    auto it = std::find(items_.begin(), items_.end(), e);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
  }
  bool contains(const T& e) const { return indexOf(e) >= 0; }
  void setElementAt(T e, int index) {
    std::lock_guard<std::recursive_mutex> g(m_);
    at(items_, index) = std::move(e);
  }

  // The slots of the element array (10, then doubling); never shrinks.
  int capacity() const {
    std::lock_guard<std::recursive_mutex> g(m_);
    return capacity_;
  }
  // A copy of the elements, taken in one operation (for walking the list).
  std::vector<T> snapshot() const {
    if (count_.load(std::memory_order_acquire) == 0) return {};
    std::lock_guard<std::recursive_mutex> g(m_);
    return items_;
  }

  // The elements for which keep holds, in order, taken in one operation (for a walk that wants
  // few of many); keep runs with the lock held, so it reads the element and takes no lock.
  template <class F>
  std::vector<T> snapshotIf(F&& keep) const {
    std::vector<T> out;
    if (count_.load(std::memory_order_acquire) == 0) return out;
    std::lock_guard<std::recursive_mutex> g(m_);
    for (const T& e : items_)
      if (keep(e)) out.push_back(e);
    return out;
  }

  // Calls read with the elements, the lock held (for a walk that copies nothing); read must not
  // change the list.
  template <class F>
  decltype(auto) withItems(F&& read) const {
    std::lock_guard<std::recursive_mutex> g(m_);
    return std::forward<F>(read)(static_cast<const std::vector<T>&>(items_));
  }

  // See the free walkOnce below. One lock per step: the check after an entry's step and the
  // fetch of the next entry share it; step runs without it, and the entry last stepped is let
  // go without it too.
  template <class F>
  void walkOnce(F&& step) {
    if (count_.load(std::memory_order_acquire) == 0) return;
    T e;
    std::unique_lock<std::recursive_mutex> g(m_);
    for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
      T next = items_[static_cast<size_t>(i)];
      if (!next) continue;
      g.unlock();
      e = std::move(next);
      bool remove = false;
      if constexpr (std::is_same_v<decltype(step(e)), bool>)
        remove = step(e);
      else
        step(e);
      g.lock();
      if (i < static_cast<int>(items_.size()) && items_[static_cast<size_t>(i)] == e) {
        if (remove) eraseAt(i--);
        continue;
      }
      // The entry moved or left during its step: go on after its new place, or after the place
      // it left.
      const int j = indexOf(e);
      if (j >= 0 && remove) eraseAt(j);
      i = j >= 0 ? j - (remove ? 1 : 0) : i - 1;
    }
    g.unlock();
  }

  // Same count and pairwise equal elements, in order.
  bool operator==(const MyVector& o) const {
    if (this == &o) return true;
    std::vector<T> other = o.snapshot();
    std::lock_guard<std::recursive_mutex> g(m_);
    return items_ == other;
  }

 private:
  void eraseAt(int index) {
    items_.erase(items_.begin() + index);
    counted();
  }
  void grow() {
    if (static_cast<int>(items_.size()) < capacity_) return;
    capacity_ *= 2;
    items_.reserve(static_cast<size_t>(capacity_));
  }
  void assignFrom(std::vector<T> v) {
    while (capacity_ < static_cast<int>(v.size())) capacity_ *= 2;
    items_ = std::move(v);
    items_.reserve(static_cast<size_t>(capacity_));
    counted();
  }
  // The count kept beside the lock, after a change made under it.
  void counted() { count_.store(static_cast<int>(items_.size()), std::memory_order_release); }

  mutable std::recursive_mutex m_;
  std::vector<T> items_;
  std::atomic<int> count_{0};
  int capacity_ = kInitialCapacity;
};

// Element i of list, or T{} when the list has become shorter (one operation).
template <class T>
T elementOrNull(const MyVector<T>& list, int i) {
  if (list.isEmpty()) return T{};
  return list.withItems([i](const std::vector<T>& items) {
    return i >= 0 && i < static_cast<int>(items.size()) ? items[static_cast<size_t>(i)] : T{};
  });
}

// Walks the list by index, reading its size before each step, and hands each entry to step
// once: an entry that step removes (or that returns true, which removes it here) does not make
// the next one wait a frame. Empty entries are skipped.
template <class T, class F>
void walkOnce(MyVector<T>& list, F&& step) {
  list.walkOnce(std::forward<F>(step));
}

}  // namespace qel
