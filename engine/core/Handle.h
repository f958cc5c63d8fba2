#pragma once
// Weak handles between scene objects and components. A handle reads as empty once its target
// is destroyed, so nothing ever dereferences a destroyed object.
#include <memory>

namespace engine {

// Every object that handles can point at carries one of these; destroying the object drops
// the shared token, which empties every handle at once.
class Trackable {
 public:
  Trackable() : token_(std::make_shared<char>(0)) {}
  // A copy is a new object: it gets its own token, never the original's.
  Trackable(const Trackable&) : token_(std::make_shared<char>(0)) {}
  Trackable& operator=(const Trackable&) { return *this; }
  virtual ~Trackable() = default;

  bool IsAlive() const { return token_ != nullptr; }

 protected:
  void ExpireHandles() { token_.reset(); }

 private:
  template <typename T>
  friend class Handle;
  std::shared_ptr<char> token_;
};

template <typename T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) { Reset(target); }
  template <typename U>
  Handle(const Handle<U>& other) : token_(other.token_), ptr_(other.ptr_) {}

  void Reset(T* target = nullptr) {
    ptr_ = target;
    token_ = target ? static_cast<const Trackable*>(target)->token_ : std::weak_ptr<char>();
    if (target && !static_cast<const Trackable*>(target)->token_) ptr_ = nullptr;
  }
  T* Get() const { return token_.expired() ? nullptr : ptr_; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Handle& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }

 private:
  template <typename U>
  friend class Handle;
  std::weak_ptr<char> token_;
  T* ptr_ = nullptr;
};

}  // namespace engine
