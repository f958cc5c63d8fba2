#include "engine/storage/internal/Base64.h"

#include <sodium.h>

#include "engine/storage/internal/Sodium.h"

namespace engine {

std::string ToBase64(std::string_view bytes) {
  EnsureSodium();
  constexpr int variant = sodium_base64_VARIANT_ORIGINAL;
  std::string out(sodium_base64_ENCODED_LEN(bytes.size(), variant), '\0');
  sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                    bytes.size(), variant);
  out.resize(out.size() - 1);  // the terminating zero
  return out;
}

bool FromBase64(std::string_view text, std::string& bytes) {
  EnsureSodium();
  bytes.assign(text.size() / 4 * 3 + 3, '\0');
  size_t length = 0;
  // No end pointer: anything after the Base64 text, or bad padding, fails the whole decode.
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(),
                        text.size(), nullptr, &length, nullptr,
                        sodium_base64_VARIANT_ORIGINAL) != 0) {
    bytes.clear();
    return false;
  }
  bytes.resize(length);
  return true;
}

}  // namespace engine
