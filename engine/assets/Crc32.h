#pragma once
// CRC-32 (the common reflected 0xEDB88320 form), for bundle entries and their index.
#include <cstddef>
#include <cstdint>

namespace engine {

uint32_t Crc32(const void* data, size_t size, uint32_t crc = 0);

}  // namespace engine
