#pragma once
// A bound on single allocations for fuzz targets whose readers must never allocate by a count
// they were given: while an AllocationCap lives, an allocation through operator new larger than
// its bound ends the program. Replaces the global operator new and delete, so include it in one
// file of a target only. Under ThreadSanitizer, whose runtime owns operator new, there is no
// bound.
#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace qel::fuzz {

inline std::atomic<size_t> gAllocationCap{0};  // 0: no bound

class AllocationCap {
 public:
  explicit AllocationCap(size_t bytes) { gAllocationCap.store(bytes); }
  ~AllocationCap() { gAllocationCap.store(0); }
  AllocationCap(const AllocationCap&) = delete;
  AllocationCap& operator=(const AllocationCap&) = delete;
};

inline void* capped(size_t n) {
  const size_t cap = gAllocationCap.load(std::memory_order_relaxed);
  if (cap != 0 && n > cap) {
    std::fprintf(stderr, "allocation of %zu bytes beyond the bound of %zu\n", n, cap);
    std::abort();
  }
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}

}  // namespace qel::fuzz

#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define QEL_NO_ALLOCATION_CAP
#endif
#endif

#ifndef QEL_NO_ALLOCATION_CAP
void* operator new(size_t n) {
  return qel::fuzz::capped(n);
}
void* operator new[](size_t n) {
  return qel::fuzz::capped(n);
}
void* operator new(size_t n, const std::nothrow_t&) noexcept {
  try {
    return qel::fuzz::capped(n);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](size_t n, const std::nothrow_t&) noexcept {
  try {
    return qel::fuzz::capped(n);
  } catch (...) {
    return nullptr;
  }
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, size_t) noexcept {
  std::free(p);
}
#endif
