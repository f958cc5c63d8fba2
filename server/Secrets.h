#pragma once
// Ids, secrets and codes the server hands out, and the keyed hashes it keeps of the secret
// ones. Letters and digits people type come from one alphabet without look-alikes.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace server {

// No 0, O, 1, I or L.
inline constexpr std::string_view kTypeable = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";
inline constexpr size_t kAccountIdLength = 12;
inline constexpr size_t kDeviceIdLength = 16;
inline constexpr size_t kLinkCodeLength = 8;
inline constexpr size_t kLevelIdLength = 6;
inline constexpr size_t kSecretHexLength = 64;

// The key of the server's hashes: 32 random bytes as hex, made once and kept in the database.
using HashKey = std::array<unsigned char, 32>;
std::string NewHashKeyHex();
bool ReadHashKey(std::string_view hex, HashKey& key);

// `length` characters of kTypeable, from the system's random source.
std::string RandomTypeable(size_t length);
// 256 random bits as 64 hex digits.
std::string NewSecret();
// The keyed BLAKE2b hash of `secret`, as hex: what the database keeps of a secret or a code.
std::string HashSecret(const HashKey& key, std::string_view secret);
// The id of a level: `kLevelIdLength` characters of kTypeable made from its code (and `salt`,
// counted up when two levels' ids meet).
std::string LevelId(std::string_view canonicalCode, int salt);
// Whether `text` is `length` characters of kTypeable.
bool IsTypeable(std::string_view text, size_t length);
// Equal in time that does not depend on where they differ.
bool SameSecret(std::string_view a, std::string_view b);

}  // namespace server
