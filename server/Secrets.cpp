/*
 * Makes the server's random ids and secrets, and its hashes, with libsodium, and writes them as
 * hex or in the kTypeable alphabet. HashSecret depends on the key that ReadHashKey parses, so a
 * new key makes earlier hashes unmatchable. LevelId uses no key: the same code and salt give the
 * same id anywhere.
 */
#include "server/Secrets.h"

#include <sodium.h>

#include <vector>

namespace server {
namespace {

std::string Hex(const unsigned char* bytes, size_t n) {
  // sodium_bin2hex also writes a closing NUL, which needs the extra character and is then popped.
  std::string out(n * 2 + 1, '\0');
  sodium_bin2hex(out.data(), out.size(), bytes, n);
  out.pop_back();
  return out;
}

}  // namespace

std::string NewHashKeyHex() {
  HashKey key;
  randombytes_buf(key.data(), key.size());
  return Hex(key.data(), key.size());
}

bool ReadHashKey(std::string_view hex, HashKey& key) {
  size_t length = 0;
  return hex.size() == key.size() * 2 &&
         sodium_hex2bin(key.data(), key.size(), hex.data(), hex.size(), nullptr, &length,
                        nullptr) == 0 &&
         length == key.size();
}

std::string RandomTypeable(size_t length) {
  std::string out;
  out.reserve(length);
  for (size_t i = 0; i < length; ++i) {
    // randombytes_uniform gives each character the same chance, which a plain remainder would not.
    out += kTypeable[randombytes_uniform(static_cast<uint32_t>(kTypeable.size()))];
  }
  return out;
}

std::string NewSecret() {
  unsigned char bytes[32];
  randombytes_buf(bytes, sizeof bytes);
  return Hex(bytes, sizeof bytes);
}

std::string HashSecret(const HashKey& key, std::string_view secret) {
  unsigned char out[32];
  crypto_generichash(out, sizeof out, reinterpret_cast<const unsigned char*>(secret.data()),
                     secret.size(), key.data(), key.size());
  return Hex(out, sizeof out);
}

std::string LevelId(std::string_view canonicalCode, int salt) {
  std::string input(canonicalCode);
  if (salt > 0) input += "#" + std::to_string(salt);
  unsigned char out[16];
  crypto_generichash(out, sizeof out, reinterpret_cast<const unsigned char*>(input.data()),
                     input.size(), nullptr, 0);
  uint64_t n = 0;
  for (int i = 0; i < 8; ++i) n = (n << 8) | out[i];
  std::string id;
  for (size_t i = 0; i < kLevelIdLength; ++i) {
    // Digits in base 31, lowest first: n = 33 gives index 2 ('4'), then 1 ('3'), then zeros, so
    // "432222".
    id += kTypeable[n % kTypeable.size()];
    n /= kTypeable.size();
  }
  return id;
}

bool IsTypeable(std::string_view text, size_t length) {
  if (text.size() != length) return false;
  for (char c : text) {
    if (kTypeable.find(c) == std::string_view::npos) return false;
  }
  return true;
}

bool SameSecret(std::string_view a, std::string_view b) {
  // sodium_memcmp takes one length for both, so sizes are compared first.
  return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace server
