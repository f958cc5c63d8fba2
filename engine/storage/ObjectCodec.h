#pragma once
// Any cereal-serialisable object as Base64 text: cereal's binary archive, then standard
// Base64 with padding. The text names the object's type, so reading it back as another type
// fails instead of reinterpreting the bytes. Every failure throws ObjectCodecError saying what
// went wrong.
#include <cereal/archives/binary.hpp>
#include <cereal/types/string.hpp>
#include <cereal/types/vector.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/storage/internal/Base64.h"
#include "engine/storage/internal/CheckedBinaryArchive.h"

namespace engine {

class ObjectCodecError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The stored object is of another type: the cast failure.
class ObjectTypeError : public ObjectCodecError {
 public:
  using ObjectCodecError::ObjectCodecError;
};

namespace detail {
inline constexpr uint32_t kObjectMagic = 0x314a424f;  // "OBJ1"
std::string ReadableTypeName(const char* mangled);    // for our own types only
std::string ShownStoredText(std::string_view text);   // stored bytes, safe for a message
}  // namespace detail

template <typename T>
std::string EncodeObject(const T& value) {
  std::ostringstream bytes(std::ios::binary);
  try {
    cereal::BinaryOutputArchive out(bytes);
    out(detail::kObjectMagic, std::string(typeid(T).name()), value);
  } catch (const std::exception& e) {
    throw ObjectCodecError("cannot serialise a " + detail::ReadableTypeName(typeid(T).name()) +
                           ": " + e.what());
  }
  return ToBase64(bytes.str());
}

template <typename T>
T DecodeObject(std::string_view base64) {
  std::string bytes;
  if (!FromBase64(base64, bytes)) {
    throw ObjectCodecError("the stored text is not standard Base64 with padding");
  }
  const std::string wanted = detail::ReadableTypeName(typeid(T).name());
  T value{};
  try {
    CheckedBinaryInputArchive in(bytes);
    uint32_t magic = 0;
    std::string type;
    in(magic);
    if (magic != detail::kObjectMagic) throw cereal::Exception("it is not a stored object");
    in(type);
    if (type != typeid(T).name()) {
      throw ObjectTypeError("the stored object is of type \"" + detail::ShownStoredText(type) +
                            "\", not a " + wanted);
    }
    in(value);
    if (in.remaining() != 0) {
      throw cereal::Exception(std::to_string(in.remaining()) + " bytes are left over");
    }
  } catch (const ObjectCodecError&) {
    throw;
  } catch (const std::exception& e) {
    throw ObjectCodecError("cannot read a " + wanted + " from the stored bytes: " + e.what());
  }
  return value;
}

}  // namespace engine
