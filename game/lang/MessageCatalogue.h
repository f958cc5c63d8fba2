#pragma once
// One language's translations, read from the binary catalogue msgfmt compiles a po/ file into
// (the build puts it at assets lang/<code>.mo). Texts the catalogue lacks (untranslated or
// fuzzy ones, which msgfmt leaves out) are not found, so the caller shows the English.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/lang/PluralRule.h"

namespace game {

class MessageCatalogue {
 public:
  // Reads a compiled catalogue; on a fault returns nothing and says what in `error`.
  static std::optional<MessageCatalogue> Parse(std::span<const uint8_t> bytes, std::string& error);

  // The translation of `english`, or nullptr.
  const std::string* Find(std::string_view english) const;
  // The form of the plural text for `count`, or nullptr (keyed by its singular).
  const std::string* FindPlural(std::string_view one, unsigned long count) const;
  // Every English text the catalogue translates (singulars of plural texts).
  std::vector<std::string> Sources() const;
  const PluralRule& plural() const { return plural_; }

 private:
  // Each English text's forms (one for a plain text).
  std::unordered_map<std::string, std::vector<std::string>> forms_;
  PluralRule plural_;
};

}  // namespace game
