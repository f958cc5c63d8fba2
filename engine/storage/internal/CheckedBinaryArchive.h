#pragma once
// A cereal input archive for the binary archive's format that reads from memory and refuses
// any length that exceeds the bytes left, so damaged input can never ask for a huge allocation
// or a read past its end. Everything else is the stock binary archive's behaviour.
#include <cereal/archives/binary.hpp>
#include <cereal/cereal.hpp>
#include <cstring>
#include <string>
#include <string_view>

namespace engine {

class CheckedBinaryInputArchive
    : public cereal::InputArchive<CheckedBinaryInputArchive, cereal::AllowEmptyClassElision> {
 public:
  explicit CheckedBinaryInputArchive(std::string_view bytes)
      : cereal::InputArchive<CheckedBinaryInputArchive, cereal::AllowEmptyClassElision>(this),
        bytes_(bytes) {}

  void loadBinary(void* const data, std::size_t size) {
    if (size > remaining()) {
      throw cereal::Exception("the data ends early: " + std::to_string(size) + " bytes wanted at " +
                              std::to_string(offset_) + ", " + std::to_string(remaining()) +
                              " left");
    }
    if (size) std::memcpy(data, bytes_.data() + offset_, size);
    offset_ += size;
  }
  std::size_t remaining() const { return bytes_.size() - offset_; }
  std::size_t offset() const { return offset_; }

 private:
  std::string_view bytes_;
  std::size_t offset_ = 0;
};

template <class T>
inline std::enable_if_t<std::is_arithmetic_v<T>> CEREAL_LOAD_FUNCTION_NAME(
    CheckedBinaryInputArchive& ar, T& t) {
  ar.loadBinary(std::addressof(t), sizeof(t));
}

template <class T>
inline void CEREAL_SERIALIZE_FUNCTION_NAME(CheckedBinaryInputArchive& ar,
                                           cereal::NameValuePair<T>& t) {
  ar(t.value);
}

// Every container element takes at least one byte, so a count beyond the bytes left is damage.
template <class T>
inline void CEREAL_SERIALIZE_FUNCTION_NAME(CheckedBinaryInputArchive& ar, cereal::SizeTag<T>& t) {
  ar(t.size);
  if (t.size > ar.remaining()) {
    throw cereal::Exception("a length of " + std::to_string(t.size) + " at " +
                            std::to_string(ar.offset()) + " exceeds the " +
                            std::to_string(ar.remaining()) + " bytes left");
  }
}

template <class T>
inline void CEREAL_LOAD_FUNCTION_NAME(CheckedBinaryInputArchive& ar, cereal::BinaryData<T>& bd) {
  ar.loadBinary(bd.data, static_cast<std::size_t>(bd.size));
}

}  // namespace engine

namespace cereal::traits::detail {
template <>
struct get_output_from_input<engine::CheckedBinaryInputArchive> {
  using type = cereal::BinaryOutputArchive;
};
}  // namespace cereal::traits::detail
