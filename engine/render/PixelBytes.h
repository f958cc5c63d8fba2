#pragma once
// The byte storage of a picture. Its memory comes zeroed from calloc, and growing it leaves the
// new bytes as they came instead of writing zeros over them: a large picture that starts clear
// (the UI atlas) keeps its pages untouched, and so not resident, until something is painted
// there. Bytes after a shrink are not cleared again when it grows back: resize with a value
// (`resize(n, 0)`) where that matters.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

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

using PixelBytes = std::vector<uint8_t, ZeroedAllocator<uint8_t>>;

}  // namespace engine
