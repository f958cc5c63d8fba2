#pragma once
// Components in a fixed order, each under a key of its own, for a frame to walk only the ones
// that run. One that leaves leaves a hole, so a walk in progress keeps its place and one that
// comes back to the same key takes its hole again; the holes go once they are half the list
// and no walk is in progress. An entry put among earlier ones moves those after it: `moves()`
// counts that, so a walk finds its place again by key.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

class StepList {
 public:
  struct Entry {
    uint64_t key;
    Component* component;  // null: a hole
  };

  std::vector<Entry>& entries() { return entries_; }
  const std::vector<Entry>& entries() const { return entries_; }
  bool empty() const { return entries_.size() == holes_; }
  size_t count() const { return entries_.size() - holes_; }
  // The greatest key listed, holes included (0 when there is none).
  uint64_t lastKey() const { return entries_.empty() ? 0 : entries_.back().key; }
  unsigned long moves() const { return moves_; }

  // The first entry whose key is above `key`.
  size_t After(uint64_t key) const {
    auto it = std::upper_bound(entries_.begin(), entries_.end(), key,
                               [](uint64_t k, const Entry& e) { return k < e.key; });
    return static_cast<size_t>(it - entries_.begin());
  }

  void Insert(uint64_t key, Component* c) {
    size_t at = After(key);
    if (at > 0 && entries_[at - 1].key == key) {  // its own hole
      entries_[at - 1].component = c;
      --holes_;
      return;
    }
    if (at != entries_.size()) ++moves_;
    entries_.insert(entries_.begin() + static_cast<long>(at), Entry{key, c});
  }

  void Remove(uint64_t key) {
    size_t at = After(key);
    if (at == 0 || entries_[at - 1].key != key || !entries_[at - 1].component) return;
    entries_[at - 1].component = nullptr;
    ++holes_;
    if (walks_ == 0 && holes_ * 2 > entries_.size()) Compact();
  }

  // Gives every entry a new key, in the same order (`key` maps an entry to its new key); holes go.
  template <typename F>
  void Rekey(F&& key) {
    Compact();
    for (Entry& e : entries_) e.key = key(e);
    ++moves_;
  }

  void Clear() {
    entries_.clear();
    holes_ = 0;
  }

  // A walk in progress keeps its holes.
  void BeginWalk() { ++walks_; }
  void EndWalk() {
    if (--walks_ == 0 && holes_ * 2 > entries_.size()) Compact();
  }

 private:
  void Compact() {
    std::erase_if(entries_, [](const Entry& e) { return e.component == nullptr; });
    holes_ = 0;
    ++moves_;
  }

  std::vector<Entry> entries_;
  size_t holes_ = 0;
  unsigned long moves_ = 0;
  int walks_ = 0;
};

}  // namespace engine
