#pragma once
// The game's list: an ordered, growable array in which every single operation is atomic, holding
// the vector's own re-entrant lock. Game objects are held as shared_ptr and compared by identity;
// texts and numbers by value. Only single operations are atomic: a caller that needs a sequence
// to be atomic holds lock() across it. The lock is a leaf: never take a slot lock while holding
// it. Its count is kept beside the lock: size() and isEmpty() take no lock, and an empty list
// answers snapshot(), removeAllElements() and the walks without it, so the many lists that stay
// empty cost no lock. The lock and the element array are made by the first operation that needs
// them: a list never filled is a pointer and a count (a character holds many such lists).
#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/GameError.h"

namespace qel {

namespace detail {

template <class T>
struct Pointee {
  using type = void;
};
template <class U>
struct Pointee<std::shared_ptr<U>> {
  using type = U;
};

// Starts loading the object an entry holds, up to its first 2 KB (all of a character, whose
// frame reads fields all over it), so that it arrives while the walk steps the entry before it.
// Nothing for entries that hold no object.
template <class T>
inline void prefetchEntry(const T& e) {
  using U = typename Pointee<T>::type;
  if constexpr (!std::is_void_v<U>) {
    if (const void* p = e.get()) {
      constexpr size_t kBytes = sizeof(U) < 2048 ? sizeof(U) : 2048;
      // The cache lines from the one the object starts in to the one its last byte is in.
      constexpr size_t kLines = (kBytes + 63) / 64 + 1;
      const auto* line =
          reinterpret_cast<const char*>(reinterpret_cast<uintptr_t>(p) & ~uintptr_t{63});
#pragma GCC unroll 33
      for (size_t k = 0; k < kLines; ++k) __builtin_prefetch(line + 64 * k);
    }
  }
}

}  // namespace detail

// The game's list: every single operation atomic.
template <class T>
class MyVector {
 public:
  static constexpr int kInitialCapacity = 10;
  // The entries a walk reads under one taking of the lock.
  static constexpr int kWalkBatch = 32;

  MyVector() = default;
  MyVector(const MyVector& o) {
    std::vector<T> copy = o.snapshot();
    if (!copy.empty()) assignFrom(body(), std::move(copy));
  }
  MyVector& operator=(const MyVector& o) {
    if (this != &o) assign(o.snapshot());
    return *this;
  }
  ~MyVector() { delete body_.load(std::memory_order_acquire); }

  // Holds the vector's lock for a sequence of operations.
  std::unique_lock<std::recursive_mutex> lock() const {
    return std::unique_lock<std::recursive_mutex>(body().m);
  }

  void addElement(T e) {
    Body& b = body();
    std::lock_guard<std::recursive_mutex> g(b.m);
    grow(b);
    b.items.push_back(std::move(e));
    counted(b);
  }
  T elementAt(int index) const {
    Body* b = made();
    if (!b) throwIndex(index, 0);
    std::lock_guard<std::recursive_mutex> g(b->m);
    return at(b->items, index);
  }
  void insertElementAt(T e, int index) {
    Body& b = body();
    std::lock_guard<std::recursive_mutex> g(b.m);
    if (index < 0 || index > size()) throwIndex(index, size());
    grow(b);
    b.items.insert(b.items.begin() + index, std::move(e));
    counted(b);
  }
  bool removeElement(const T& e) {
    Body* b = made();
    if (!b) return false;
    std::lock_guard<std::recursive_mutex> g(b->m);
    const int i = find(*b, e);
    if (i < 0) return false;
    eraseAt(*b, i);
    return true;
  }
  void removeElementAt(int index) {
    Body* b = made();
    if (!b) throwIndex(index, 0);
    std::lock_guard<std::recursive_mutex> g(b->m);
    if (index < 0 || index >= size()) throwIndex(index, size());
    eraseAt(*b, index);
  }
  // The count kept beside the lock, which every change sets before it lets the lock go.
  int size() const { return count_.load(std::memory_order_acquire); }
  bool isEmpty() const { return size() == 0; }
  // Replaces every element with those of v, in one operation.
  void assign(std::vector<T> v) {
    // A list never filled stays as it is when given no elements.
    if (v.empty() && !made()) return;
    Body& b = body();
    std::lock_guard<std::recursive_mutex> g(b.m);
    assignFrom(b, std::move(v));
  }
  void removeAllElements() {
    if (count_.load(std::memory_order_acquire) == 0) return;
    Body& b = body();
    std::lock_guard<std::recursive_mutex> g(b.m);
    b.items.clear();
    counted(b);
  }
  T firstElement() const {
    Body* b = made();
    if (!b) throw GameError("no such element: empty vector");
    std::lock_guard<std::recursive_mutex> g(b->m);
    if (b->items.empty()) throw GameError("no such element: empty vector");
    return b->items.front();
  }
  T lastElement() const {
    Body* b = made();
    if (!b) throw GameError("no such element: empty vector");
    std::lock_guard<std::recursive_mutex> g(b->m);
    if (b->items.empty()) throw GameError("no such element: empty vector");
    return b->items.back();
  }
  int indexOf(const T& e) const {
    Body* b = made();
    if (!b) return -1;
    std::lock_guard<std::recursive_mutex> g(b->m);
    return find(*b, e);
  }
  bool contains(const T& e) const { return indexOf(e) >= 0; }
  void setElementAt(T e, int index) {
    Body* b = made();
    if (!b) throwIndex(index, 0);
    std::lock_guard<std::recursive_mutex> g(b->m);
    at(b->items, index) = std::move(e);
    changed();
  }

  // The slots of the element array (10, then doubling); never shrinks.
  int capacity() const {
    Body* b = made();
    if (!b) return kInitialCapacity;
    std::lock_guard<std::recursive_mutex> g(b->m);
    return b->capacity;
  }
  // A copy of the elements, taken in one operation (for walking the list).
  std::vector<T> snapshot() const {
    if (count_.load(std::memory_order_acquire) == 0) return {};
    Body& b = body();
    std::lock_guard<std::recursive_mutex> g(b.m);
    return b.items;
  }

  // The elements for which keep holds, in order, taken in one operation (for a walk that wants
  // few of many); keep runs with the lock held, so it reads the element and takes no lock.
  template <class F>
  std::vector<T> snapshotIf(F&& keep) const {
    std::vector<T> out;
    if (count_.load(std::memory_order_acquire) == 0) return out;
    Body& b = body();
    std::lock_guard<std::recursive_mutex> g(b.m);
    for (const T& e : b.items)
      if (keep(e)) out.push_back(e);
    return out;
  }

  // Calls read with the elements, the lock held (for a walk that copies nothing); read must not
  // change the list. A list never filled has no lock to hold: read gets no elements.
  template <class F>
  decltype(auto) withItems(F&& read) const {
    Body* b = made();
    if (!b) return std::forward<F>(read)(none());
    std::lock_guard<std::recursive_mutex> g(b->m);
    return std::forward<F>(read)(static_cast<const std::vector<T>&>(b->items));
  }

  // See the free walkOnce below. The lock is taken once for a batch of up to kWalkBatch entries
  // and the steps run without it: after a step the walk goes on to the next entry of the batch
  // while the list's change count says nothing changed since the batch was read; after a change
  // it finds its place in the list as it is, under the lock, and reads the batch again from
  // there. An entry that the step removes, with no other change, is erased without reading the
  // batch again. The entries of a batch are let go without the lock. The object of the entry
  // after the one stepped is loaded meanwhile.
  template <class F>
  void walkOnce(F&& step) {
    if (count_.load(std::memory_order_acquire) == 0) return;
    Body& b = body();
    const std::vector<T>& items = b.items;
    // batch[k, n) are the entries from index i on, as they were at change count seen.
    std::array<T, kWalkBatch> batch;
    int i = 0, k = 0, n = 0;
    unsigned seen = 0;
    auto read = [&] {
      n = std::clamp(static_cast<int>(items.size()) - i, 0, kWalkBatch);
      for (int m = 0; m < n; ++m) batch[static_cast<size_t>(m)] = items[static_cast<size_t>(i + m)];
      k = 0;
      seen = changes_.load(std::memory_order_relaxed);
    };
    std::unique_lock<std::recursive_mutex> g(b.m);
    read();
    g.unlock();
    while (n > 0) {
      if (k == n) {
        g.lock();
        read();
        g.unlock();
        continue;
      }
      T e = std::move(batch[static_cast<size_t>(k)]);
      if (!e) {
        ++k, ++i;
        continue;
      }
      if (k + 1 < n) detail::prefetchEntry(batch[static_cast<size_t>(k) + 1]);
      bool remove = false;
      if constexpr (std::is_same_v<decltype(step(e)), bool>)
        remove = step(e);
      else
        step(e);
      if (changes_.load(std::memory_order_acquire) == seen) {
        if (!remove) {
          ++k, ++i;
          continue;
        }
        g.lock();
        if (changes_.load(std::memory_order_relaxed) == seen) {
          // The batch's next entry moves to index i.
          eraseAt(b, i);
          seen = changes_.load(std::memory_order_relaxed);
          ++k;
          g.unlock();
          continue;
        }
        g.unlock();
      }
      // The list changed during the step: what is left of the batch may be gone from it.
      for (int m = k + 1; m < n; ++m) batch[static_cast<size_t>(m)] = T{};
      g.lock();
      if (i < static_cast<int>(items.size()) && items[static_cast<size_t>(i)] == e) {
        if (remove)
          eraseAt(b, i);
        else
          ++i;
      } else {
        // The entry moved or left during its step: go on after its new place, or after the
        // place it left.
        const int j = find(b, e);
        if (j >= 0 && remove) eraseAt(b, j);
        if (j >= 0) i = remove ? j : j + 1;
      }
      read();
      g.unlock();
    }
  }

  // Same count and pairwise equal elements, in order.
  bool operator==(const MyVector& o) const {
    if (this == &o) return true;
    std::vector<T> other = o.snapshot();
    Body* b = made();
    if (!b) return other.empty();
    std::lock_guard<std::recursive_mutex> g(b->m);
    return b->items == other;
  }

 private:
  // The lock, the elements and the capacity of a list that was used.
  struct Body {
    std::recursive_mutex m;
    std::vector<T> items;
    int capacity = kInitialCapacity;
  };

  // The body, made on first use; two threads that make it at once agree on one.
  Body& body() const {
    Body* b = body_.load(std::memory_order_acquire);
    if (b) return *b;
    Body* mine = new Body;
    if (body_.compare_exchange_strong(b, mine, std::memory_order_acq_rel,
                                      std::memory_order_acquire))
      return *mine;
    delete mine;
    return *b;
  }
  // The body when it was made; none for a list that never needed it (and so is empty).
  Body* made() const { return body_.load(std::memory_order_acquire); }
  static const std::vector<T>& none() {
    static const std::vector<T> empty;
    return empty;
  }

  static int find(const Body& b, const T& e) {
    auto it = std::find(b.items.begin(), b.items.end(), e);
    return it == b.items.end() ? -1 : static_cast<int>(it - b.items.begin());
  }
  void eraseAt(Body& b, int index) {
    b.items.erase(b.items.begin() + index);
    counted(b);
  }
  // The element array reserved at the capacity, doubled when full.
  static void grow(Body& b) {
    if (static_cast<int>(b.items.size()) >= b.capacity) b.capacity *= 2;
    if (b.items.capacity() < static_cast<size_t>(b.capacity))
      b.items.reserve(static_cast<size_t>(b.capacity));
  }
  void assignFrom(Body& b, std::vector<T> v) {
    while (b.capacity < static_cast<int>(v.size())) b.capacity *= 2;
    b.items = std::move(v);
    b.items.reserve(static_cast<size_t>(b.capacity));
    counted(b);
  }
  // The count kept beside the lock, after a change made under it.
  void counted(const Body& b) {
    count_.store(static_cast<int>(b.items.size()), std::memory_order_release);
    changed();
  }
  // Counts a change made under the lock, for the walks that read entries ahead of their steps.
  void changed() {
    changes_.store(changes_.load(std::memory_order_relaxed) + 1, std::memory_order_release);
  }

  mutable std::atomic<Body*> body_{nullptr};
  std::atomic<int> count_{0};
  std::atomic<unsigned> changes_{0};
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
