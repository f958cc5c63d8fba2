#pragma once
// The text format of the store files: one typed entry a line, each with its own tag, and an
// end line that counts the entries and tags the whole file.
//
//   flightline-store 1
//   gameLevel<TAB>i<TAB>3<TAB><tag>
//   soundOn<TAB>b<TAB>1<TAB><tag>
//   end<TAB>2<TAB><tag of everything above>
//
// Keys are written with bytes outside printable ASCII (and '%') as %XX; strings as Base64.
// With a key, the tags are keyed BLAKE2b MACs (tamper-evident); without one, plain BLAKE2b
// hashes (damage-evident only).
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// No store file is larger: one that is is refused unread, not taken for a store.
inline constexpr size_t kMaxEntryFileBytes = 16 << 20;

using StoredValue = std::variant<int32_t, bool, float, std::string>;
using EntryMap = std::map<std::string, StoredValue, std::less<>>;

class EntryTagger {
 public:
  static constexpr size_t kKeyBytes = 32;
  EntryTagger() = default;  // unkeyed
  explicit EntryTagger(std::vector<uint8_t> key);

  std::string Tag(std::string_view domain, std::string_view data) const;  // 64 hex digits
  // Constant-time comparison. Fuzz builds accept every tag so the fuzzer reaches the parser.
  bool Verify(std::string_view domain, std::string_view data, std::string_view tag) const;

 private:
  std::vector<uint8_t> key_;
};

struct ParsedEntryFile {
  EntryMap entries;                  // every entry whose tag verified and whose value parsed
  std::vector<std::string> damaged;  // keys, as readable as they came, of the other entries
  // Header, every line and the end line are whole and the count matches: no line was lost,
  // split, merged or cut off. Entries may still be damaged inside their lines.
  bool complete = false;
  bool intact = false;  // complete, and the whole-file tag verified
};

std::string EncodeEntryFile(const EntryMap& entries, const EntryTagger& tagger);
ParsedEntryFile ParseEntryFile(std::string_view bytes, const EntryTagger& tagger);

}  // namespace engine
