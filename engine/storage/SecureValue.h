#pragma once
// Value types of the tamper-resistant store: they behave as a plain int or bool but keep the
// value masked in memory, so a memory scanner does not find it by its plain value.
#include <cstdint>

namespace engine {

namespace detail {
uint32_t NewMask();  // a random mask, never 0
}

class SecureInt {
 public:
  SecureInt(int value = 0) : mask_(detail::NewMask()) { Set(value); }
  SecureInt(const SecureInt& other) : SecureInt(static_cast<int>(other)) {}
  SecureInt& operator=(const SecureInt& other) { return *this = static_cast<int>(other); }
  SecureInt& operator=(int value) {
    Set(value);
    return *this;
  }
  operator int() const { return static_cast<int>(hidden_ ^ mask_); }

  SecureInt& operator+=(int d) { return *this = static_cast<int>(*this) + d; }
  SecureInt& operator-=(int d) { return *this = static_cast<int>(*this) - d; }
  SecureInt& operator++() { return *this += 1; }
  SecureInt& operator--() { return *this -= 1; }
  int operator++(int) {
    int old = *this;
    ++*this;
    return old;
  }
  int operator--(int) {
    int old = *this;
    --*this;
    return old;
  }

 private:
  void Set(int value) { hidden_ = static_cast<uint32_t>(value) ^ mask_; }
  uint32_t mask_;
  uint32_t hidden_ = 0;
};

class SecureBool {
 public:
  SecureBool(bool value = false) : mask_(detail::NewMask()) { Set(value); }
  SecureBool(const SecureBool& other) : SecureBool(static_cast<bool>(other)) {}
  SecureBool& operator=(const SecureBool& other) { return *this = static_cast<bool>(other); }
  SecureBool& operator=(bool value) {
    Set(value);
    return *this;
  }
  operator bool() const { return (hidden_ ^ mask_) != 0; }

 private:
  void Set(bool value) { hidden_ = (value ? 1u : 0u) ^ mask_; }
  uint32_t mask_;
  uint32_t hidden_ = 0;
};

}  // namespace engine
