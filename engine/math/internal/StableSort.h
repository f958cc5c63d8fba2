#pragma once
// A stable sort for the short lists a frame puts in order (a step's trigger events, a pass's
// meshes): up to `few` items by insertion, which keeps ties in order as std::stable_sort does
// without the buffer it takes from the heap at every call; longer lists by std::stable_sort.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

template <typename T, typename Less>
void StableSortFew(std::vector<T>& items, size_t few, Less less) {
  if (items.size() > few) {
    std::stable_sort(items.begin(), items.end(), less);
    return;
  }
  for (size_t i = 1; i < items.size(); ++i) {
    const T item = items[i];
    size_t j = i;
    for (; j > 0 && less(item, items[j - 1]); --j) items[j] = items[j - 1];
    items[j] = item;
  }
}

}  // namespace engine
