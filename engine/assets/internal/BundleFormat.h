#pragma once
// The bundle archive, a single file of named assets. All numbers little-endian.
//
//   header   "FLBUNDLE"        8 bytes
//            version           u32   (1)
//            entry count       u32
//   entries  name length       u16   (1..1024)
//            name              bytes (a safe relative path, see IsSafeAssetPath; unique)
//            offset            u64   (from the start of the file)
//            size              u64
//            crc32             u32   (of the entry's bytes)
//   index    crc32             u32   (of everything above)
//   data     the entries' bytes, each where its offset says
//
// Readers check every field against the file's size and refuse the whole archive on the first
// fault; an entry's checksum is checked each time it is read.
#include <cstdint>

namespace engine::bundle {

inline constexpr char kMagic[8] = {'F', 'L', 'B', 'U', 'N', 'D', 'L', 'E'};
inline constexpr uint32_t kVersion = 1;
inline constexpr uint32_t kMaxEntries = 100000;
inline constexpr uint16_t kMaxNameLength = 1024;
inline constexpr const char* kExtension = ".flb";

}  // namespace engine::bundle
