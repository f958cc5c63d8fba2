// The translations' compiled catalogues: any bytes as a .mo file. Reading must never crash; a
// refusal says why, and what reads gives each text a form for every count its rule picks.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/lang/MessageCatalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  std::optional<game::MessageCatalogue> c = game::MessageCatalogue::Parse({data, size}, error);
  if (!c) {
    if (error.empty()) abort();
    return 0;
  }
  const int forms = c->plural().forms();
  for (const std::string& english : c->Sources()) {
    if (!c->Find(english)) continue;
    for (unsigned long n : {0ul, 1ul, 2ul, 5ul, 11ul, 22ul, 101ul, 4294967295ul}) {
      if (c->plural().FormOf(n) < 0 || c->plural().FormOf(n) >= forms) abort();
      (void)c->FindPlural(english, n);
    }
  }
  return 0;
}
