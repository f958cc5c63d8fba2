#pragma once
// The byte storage of a picture, zeroed by calloc (ZeroedAllocator): a large picture that
// starts clear (the UI atlas) keeps its pages untouched, and so not resident, until something is
// painted there.
#include <cstdint>
#include <vector>

#include "engine/core/ZeroedAllocator.h"

namespace engine {

using PixelBytes = std::vector<uint8_t, ZeroedAllocator<uint8_t>>;

}  // namespace engine
