#pragma once
// The shape the build's bake files share: an 8-byte magic, little-endian fields, and a CRC-32
// of everything before it at the end, so a damaged or cut file is refused whole.
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/Crc32.h"

namespace engine::bakefile {

inline void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Appends the CRC-32 of everything written so far.
inline void Seal(std::vector<uint8_t>& out) { PutU32(out, Crc32(out.data(), out.size())); }

// Reads forward through the bytes; every read checks what is left.
struct Cursor {
  std::span<const uint8_t> bytes;
  size_t at = 0;
  bool Take(size_t n, const uint8_t*& p) {
    if (bytes.size() - at < n) return false;
    p = bytes.data() + at;
    at += n;
    return true;
  }
  bool U32(uint32_t& v) {
    const uint8_t* p = nullptr;
    if (!Take(4, p)) return false;
    v = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
        static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
    return true;
  }
  bool AtEnd() const { return at == bytes.size(); }
};

// The fields between the magic and the seal, when both are right; empty (with the reason in
// `error`) when not. `what` names the kind of file in the message.
inline bool OpenSealed(std::span<const uint8_t> bytes, const char (&magic)[8], size_t minFields,
                       const char* what, Cursor& fields, std::string& error) {
  if (bytes.size() < sizeof(magic) + minFields + 4 ||
      std::memcmp(bytes.data(), magic, sizeof(magic))) {
    error = std::string("not a ") + what + " (no " + std::string(magic, sizeof(magic)) + " header)";
    return false;
  }
  Cursor tail{bytes, bytes.size() - 4};
  uint32_t crc = 0;
  tail.U32(crc);
  if (Crc32(bytes.data(), bytes.size() - 4) != crc) {
    error = "the checksum does not match: the file is damaged or cut off";
    return false;
  }
  fields = Cursor{bytes.first(bytes.size() - 4), sizeof(magic)};
  return true;
}

}  // namespace engine::bakefile
