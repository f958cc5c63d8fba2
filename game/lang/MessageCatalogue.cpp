/*
 * Reads a gettext catalogue held in memory into a map from each English text to its translated
 * forms, and answers lookups from that map. Parse settles the byte order from the magic number,
 * checks the revision, then walks two tables in step: entry i of the originals belongs to entry i
 * of the translations. The entry with an empty original brings the plural rule, which FindPlural
 * later uses to pick a form. The texts are copied out, so the bytes need not outlive Parse.
 */
#include "game/lang/MessageCatalogue.h"

namespace game {

namespace {

constexpr uint32_t kMagic = 0x950412de;
constexpr uint32_t kMagicSwapped = 0xde120495;

// "a\0b" gives "a" and "b". An empty text still gives one empty string, so the result has at least
// one element.
std::vector<std::string> SplitAtNul(std::string_view s) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    size_t end = s.find('\0', start);
    out.emplace_back(s.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return out;
    start = end + 1;
  }
}

}  // namespace

std::optional<MessageCatalogue> MessageCatalogue::Parse(std::span<const uint8_t> bytes,
                                                        std::string& error) {
  // Puts the number together byte by byte, so neither the machine's own byte order nor the
  // alignment of `at` matters.
  auto word = [&](size_t at, bool swapped) -> std::optional<uint32_t> {
    if (at + 4 > bytes.size()) return std::nullopt;
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
      int shift = swapped ? 8 * (3 - i) : 8 * i;
      v |= static_cast<uint32_t>(bytes[at + static_cast<size_t>(i)]) << shift;
    }
    return v;
  };
  // Read lowest byte first, a file starting de 12 04 95 gives kMagic; one starting 95 04 12 de
  // gives kMagicSwapped, and all its later words are read highest byte first.
  std::optional<uint32_t> magic = word(0, false);
  if (!magic || (*magic != kMagic && *magic != kMagicSwapped)) {
    error = "not a compiled message catalogue (no .mo magic number)";
    return std::nullopt;
  }
  const bool swapped = *magic == kMagicSwapped;
  std::optional<uint32_t> revision = word(4, swapped), count = word(8, swapped),
                          originals = word(12, swapped), translations = word(16, swapped);
  if (!revision || !count || !originals || !translations) {
    error = "the catalogue's header is cut short";
    return std::nullopt;
  }
  // Only the upper 16 bits can refuse a file; a difference in the lower half is accepted.
  if ((*revision >> 16) != 0) {
    error = "catalogue revision " + std::to_string(*revision >> 16) + " is not known";
    return std::nullopt;
  }
  // Entry i of a table: its length and its place.
  auto text = [&](uint32_t table, uint32_t i) -> std::optional<std::string_view> {
    std::optional<uint32_t> length = word(table + 8ull * i, swapped);
    std::optional<uint32_t> at = word(table + 8ull * i + 4, swapped);
    // The sum is taken in 64 bits: in 32, a large place plus a large length could wrap round to a
    // small number and pass the check.
    if (!length || !at || uint64_t{*at} + *length > bytes.size()) return std::nullopt;
    return std::string_view(reinterpret_cast<const char*>(bytes.data()) + *at, *length);
  };
  MessageCatalogue out;
  for (uint32_t i = 0; i < *count; ++i) {
    std::optional<std::string_view> from = text(*originals, i), to = text(*translations, i);
    if (!from || !to) {
      error = "entry " + std::to_string(i + 1) + " lies outside the file";
      return std::nullopt;
    }
    if (from->empty()) {
      // The header: only its plural rule matters here.
      if (size_t at = to->find("Plural-Forms:"); at != std::string_view::npos) {
        std::string_view rule = to->substr(at);
        rule = rule.substr(0, rule.find('\n'));
        if (!out.plural_.Parse(rule, error)) return std::nullopt;
      }
      // The header is not stored, so its text does not turn up in Find or Sources.
      continue;
    }
    // A plural text is keyed "one\0many"; its forms are "first\0second\0...".
    std::string_view one = from->substr(0, from->find('\0'));
    // Only the singular is the key, which is why FindPlural asks for `one` alone. Should two
    // entries share a singular, the later one replaces the earlier.
    out.forms_[std::string(one)] = SplitAtNul(*to);
  }
  return out;
}

const std::string* MessageCatalogue::Find(std::string_view english) const {
  auto it = forms_.find(std::string(english));
  return it == forms_.end() || it->second.empty() ? nullptr : &it->second.front();
}

const std::string* MessageCatalogue::FindPlural(std::string_view one, unsigned long count) const {
  auto it = forms_.find(std::string(one));
  if (it == forms_.end()) return nullptr;
  // The rule may name a form this entry lacks, say form 2 where only two strings are stored; that
  // counts as not found.
  size_t form = static_cast<size_t>(plural_.FormOf(count));
  return form < it->second.size() ? &it->second[form] : nullptr;
}

std::vector<std::string> MessageCatalogue::Sources() const {
  std::vector<std::string> out;
  out.reserve(forms_.size());
  for (const auto& [english, forms] : forms_) out.push_back(english);
  return out;
}

}  // namespace game
