#pragma once
// An allocator for large buffers of plain values that start at zero. Its memory comes zeroed
// from calloc, and growing a vector without a value leaves the new elements as they came
// instead of writing zeros over them: the pages of a large buffer stay untouched, and so not
// resident, until something is written there. Elements after a shrink are not cleared again
// when the vector grows back: resize with a value (`resize(n, 0)`) where that matters.
#include <cstddef>
#include <cstdlib>
#include <new>
#include <utility>

namespace engine {

template <typename T>
struct ZeroedAllocator {
  using value_type = T;

  ZeroedAllocator() = default;
  template <typename U>
  ZeroedAllocator(const ZeroedAllocator<U>&) {}

  T* allocate(size_t n) {
    if (void* p = std::calloc(n, sizeof(T))) return static_cast<T*>(p);
    throw std::bad_alloc();
  }
  void deallocate(T* p, size_t) { std::free(p); }

  // Growing without a value: calloc has already made the bytes zero.
  template <typename U>
  void construct(U*) noexcept {}
  template <typename U, typename... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }

  template <typename U>
  bool operator==(const ZeroedAllocator<U>&) const {
    return true;
  }
};

}  // namespace engine
