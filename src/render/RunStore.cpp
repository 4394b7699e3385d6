#include "render/BitmapFont.h"

#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory_resource>
#include <mutex>

// The store of kept runs (see FontFace::RunStore). Not std::pmr::unsynchronized_pool_resource:
// under bench/text_memory it held twice the heap these slabs hold, and it poisons nothing freed.

namespace qel {

namespace {

// The size classes of the store's blocks (see RunMemory).
constexpr size_t kStep = alignof(std::max_align_t);
constexpr size_t kSmall = 1024;  // the last class of kStep steps
constexpr size_t kSmallClasses = kSmall / kStep;
constexpr size_t kClasses = kSmallClasses + 2 * 6;  // and 1.5 KiB to 64 KiB

// The size of the blocks of class c, and the class of a piece of n bytes (1 to kLargestPiece).
constexpr size_t blockSize(size_t c) {
  if (c < kSmallClasses) return (c + 1) * kStep;
  const size_t octave = kSmall << ((c - kSmallClasses) / 2);
  return (c - kSmallClasses) % 2 == 0 ? octave + octave / 2 : octave * 2;
}
constexpr size_t blockClass(size_t n) {
  if (n <= kSmall) return (n + kStep - 1) / kStep - 1;
  size_t c = kSmallClasses;
  while (blockSize(c) < n) ++c;
  return c;
}
static_assert(blockSize(kClasses - 1) == FontFace::RunStore::kLargestPiece &&
              blockClass(FontFace::RunStore::kLargestPiece) == kClasses - 1);

// See FontFace::RunStore. A piece is a block of its size class (16-byte steps up to 1 KiB, then
// one and a half and two times each power of two up to kLargestPiece), cut from the slab in use; a
// block given back goes on its class's list of free blocks, from which the next piece of the class
// is taken. Larger pieces, and those aligned beyond max_align_t, come from the heap on their own
// and go back to it. Slabs are never given back.
class RunMemory final : public std::pmr::memory_resource {
 public:
  size_t heapBytes() const {
    std::lock_guard<std::mutex> lk(mutex_);
    return heapBytes_;
  }
  size_t heapPieces() const {
    std::lock_guard<std::mutex> lk(mutex_);
    return heapPieces_;
  }

 private:
  static constexpr size_t kLargest = FontFace::RunStore::kLargestPiece;
  static constexpr size_t kSlab = FontFace::RunStore::kSlabBytes;
  static bool ownPiece(size_t n, size_t align) { return n > kLargest || align > kStep; }

  void* fromHeap(size_t n, size_t align) {
    void* p = std::pmr::new_delete_resource()->allocate(n, align);
    heapBytes_ += n;
    ++heapPieces_;
    return p;
  }
  // Under the address sanitizer a block is poisoned but for the bytes of the piece it holds.
  void* do_allocate(size_t n, size_t align) override {
    std::lock_guard<std::mutex> lk(mutex_);
    if (ownPiece(n, align)) return fromHeap(n, align);
    const size_t c = blockClass(std::max<size_t>(n, 1));
    void* p = free_[c];
    if (p) {
      ASAN_UNPOISON_MEMORY_REGION(p, sizeof(void*));
      free_[c] = *static_cast<void**>(p);
    } else {
      const size_t size = blockSize(c);
      if (!slab_ || used_ + size > kSlab) {
        // A slab begins with the one made before it, so that every slab is held.
        std::byte* before = slab_;
        slab_ = static_cast<std::byte*>(fromHeap(kSlab, kStep));
        *reinterpret_cast<std::byte**>(slab_) = before;
        used_ = kStep;
        ASAN_POISON_MEMORY_REGION(slab_ + used_, kSlab - used_);
      }
      p = slab_ + used_;
      used_ += size;
    }
    ASAN_UNPOISON_MEMORY_REGION(p, n);
    return p;
  }
  void do_deallocate(void* p, size_t n, size_t align) override {
    std::lock_guard<std::mutex> lk(mutex_);
    if (ownPiece(n, align)) {
      std::pmr::new_delete_resource()->deallocate(p, n, align);
      heapBytes_ -= n;
      --heapPieces_;
      return;
    }
    const size_t c = blockClass(std::max<size_t>(n, 1));
    ASAN_POISON_MEMORY_REGION(p, blockSize(c));
    ASAN_UNPOISON_MEMORY_REGION(p, sizeof(void*));
    *static_cast<void**>(p) = free_[c];
    ASAN_POISON_MEMORY_REGION(p, sizeof(void*));
    free_[c] = p;
  }
  bool do_is_equal(const memory_resource& other) const noexcept override { return this == &other; }

  mutable std::mutex mutex_;
  std::array<void*, kClasses> free_{};
  std::byte* slab_ = nullptr;
  size_t used_ = 0;
  size_t heapBytes_ = 0;
  size_t heapPieces_ = 0;
};

RunMemory& runMemory() {
  // Never destroyed: runs may be dropped while the process ends.
  static RunMemory* memory = new RunMemory;
  return *memory;
}

}  // namespace

std::pmr::memory_resource& FontFace::RunStore::memory() {
  return runMemory();
}

size_t FontFace::RunStore::heapBytes() {
  return runMemory().heapBytes();
}

size_t FontFace::RunStore::heapPieces() {
  return runMemory().heapPieces();
}

}  // namespace qel
