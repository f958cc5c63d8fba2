#pragma once
// The scene's systems by the address of their type's std::type_info. A frame looks systems up
// dozens of times, and std::type_index hashes and compares the type's name on each lookup. A
// type whose type_info lives at another address (another shared library's copy) is not found
// here; the scene then finds it by name and adds that address too.
#include <bit>
#include <cstdint>
#include <typeinfo>
#include <vector>

namespace engine {

class SceneSystem;

class SystemTable {
 public:
  SceneSystem* Find(const std::type_info* type) const {
    if (slots_.empty()) return nullptr;
    const size_t mask = slots_.size() - 1;
    for (size_t i = Home(type);; i = (i + 1) & mask) {
      if (slots_[i].type == type) return slots_[i].system;
      if (!slots_[i].type) return nullptr;
    }
  }
  void Add(const std::type_info* type, SceneSystem* system) {
    if ((count_ + 1) * 2 > slots_.size()) Grow();
    Place(type, system);
  }
  void Clear() {
    slots_.clear();
    count_ = 0;
    shift_ = 64;
  }

 private:
  struct Slot {
    const std::type_info* type = nullptr;  // null: empty
    SceneSystem* system = nullptr;
  };
  // Fibonacci hashing: the product's top bits spread addresses that differ in low bits.
  size_t Home(const std::type_info* type) const {
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >>
                               shift_);
  }
  void Place(const std::type_info* type, SceneSystem* system) {
    const size_t mask = slots_.size() - 1;
    size_t i = Home(type);
    while (slots_[i].type && slots_[i].type != type) i = (i + 1) & mask;
    if (!slots_[i].type) ++count_;
    slots_[i] = {type, system};
  }
  void Grow() {
    std::vector<Slot> old = std::move(slots_);
    const size_t size = old.empty() ? 32 : old.size() * 2;
    slots_.assign(size, Slot{});
    shift_ = 64 - std::countr_zero(size);
    count_ = 0;
    for (const Slot& s : old) {
      if (s.type) Place(s.type, s.system);
    }
  }

  std::vector<Slot> slots_;
  size_t count_ = 0;
  int shift_ = 64;
};

}  // namespace engine
