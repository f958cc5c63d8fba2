/*
 * Makes type names and stored bytes fit for error messages.
 */
#include "engine/storage/ObjectCodec.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine::detail {

std::string ReadableTypeName(const char* mangled) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

std::string ShownStoredText(std::string_view text) {
  constexpr size_t kMax = 80;
  std::string out;
  for (unsigned char c : text.substr(0, kMax)) out += (c >= 0x20 && c < 0x7f) ? char(c) : '?';
  // 81 bytes show as the first 80 and "...", while 80 show whole.
  if (text.size() > kMax) out += "...";
  return out;
}

}  // namespace engine::detail
