/*
 * Turns a map of typed entries into tagged text lines and back. Encoding escapes each key, writes
 * a type letter and the value as text, tags that line, and closes with a count and a tag over all
 * that came before. Parsing splits on newlines and then tabs, checks an entry's tag before it
 * reads the value, and sorts lines into usable entries and damaged keys. Both directions must
 * agree on the exact bytes a tag covers, so a change to the layout on one side needs the same
 * change on the other.
 */
#include "engine/storage/EntryFile.h"

#include <sodium.h>

#include <charconv>
#include <cstdio>
#include <stdexcept>

#include "engine/math/FloatText.h"
#include "engine/storage/internal/Base64.h"
#include "engine/storage/internal/Sodium.h"

namespace engine {

namespace {

constexpr std::string_view kHeader = "flightline-store 1";
constexpr std::string_view kEntryDomain = "entry";
constexpr std::string_view kFileDomain = "file";
constexpr size_t kTagHexDigits = 64;
constexpr size_t kMaxShownKey = 80;

// Space, tab, newline and '%' are all outside this set, so an escaped key can never split a line
// or a field.
bool IsPlainKeyByte(unsigned char c) { return c > 0x20 && c < 0x7f && c != '%'; }

// The key "a b" becomes "a%20b"; the digits are upper case because HexValue accepts no others.
std::string EscapeKey(std::string_view key) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : key) {
    if (IsPlainKeyByte(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool UnescapeKey(std::string_view field, std::string& key) {
  key.clear();
  for (size_t i = 0; i < field.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(field[i]);
    if (c == '%') {
      // Two digits must follow the '%': in "%4" the index is 0 and 0 + 2 reaches the size of 2, so
      // it is refused.
      if (i + 2 >= field.size()) return false;
      int hi = HexValue(field[i + 1]), lo = HexValue(field[i + 2]);
      if (hi < 0 || lo < 0) return false;
      unsigned char decoded = static_cast<unsigned char>(hi * 16 + lo);
      // "%41" is refused because EscapeKey writes that byte as a plain "A".
      if (IsPlainKeyByte(decoded)) return false;  // one spelling per key
      key += static_cast<char>(decoded);
      i += 2;
    } else if (IsPlainKeyByte(c)) {
      key += static_cast<char>(c);
    } else {
      return false;
    }
  }
  return true;
}

// A key as it came, safe to put in a log line.
std::string Shown(std::string_view field) {
  std::string out;
  for (unsigned char c : field.substr(0, kMaxShownKey)) {
    if (c >= 0x20 && c < 0x7f) {
      out += static_cast<char>(c);
    } else {
      // Room for a backslash, an x, two digits and the terminating zero.
      char buf[5];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    }
  }
  if (field.size() > kMaxShownKey) out += "...";
  return out;
}

// The cases follow the order of the types in StoredValue, so reordering that variant would change
// the letters written.
char TypeLetter(const StoredValue& v) {
  switch (v.index()) {
    case 0:
      return 'i';
    case 1:
      return 'b';
    case 2:
      return 'f';
    default:
      return 's';
  }
}

std::string ValueText(const StoredValue& v) {
  if (auto* i = std::get_if<int32_t>(&v)) return std::to_string(*i);
  if (auto* b = std::get_if<bool>(&v)) return *b ? "1" : "0";
  if (auto* f = std::get_if<float>(&v)) return FloatToText(*f);  // reads back exactly
  return ToBase64(std::get<std::string>(v));
}

// The number must fill the whole text: "12x" fails because parsing stops early, and 2147483648
// fails as an int32_t because it is out of range.
template <typename N>
bool ParseWhole(std::string_view text, N& out) {
  if (text.empty()) return false;
  if constexpr (std::is_floating_point_v<N>) {
    return FloatFromText(text, out);
  } else {
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
  }
}

bool ParseValue(char type, std::string_view text, StoredValue& out) {
  switch (type) {
    case 'i': {
      int32_t i = 0;
      // Keeps one spelling per integer: "0" and "-5" pass, "007" and "-0" do not.
      if (text.size() > 1 && (text[0] == '0' || (text[0] == '-' && text[1] == '0'))) return false;
      if (!ParseWhole(text, i)) return false;
      out = i;
      return true;
    }
    case 'b':
      if (text != "0" && text != "1") return false;
      out = text == "1";
      return true;
    case 'f': {
      float f = 0;
      if (!ParseWhole(text, f)) return false;
      out = f;
      return true;
    }
    case 's': {
      std::string bytes;
      if (!FromBase64(text, bytes)) return false;
      out = std::move(bytes);
      return true;
    }
    default:
      return false;
  }
}

// Empty fields are kept, and there is at least one field even for an empty line, so the caller can
// tell a line's shape from the count alone.
std::vector<std::string_view> SplitTabs(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  while (true) {
    size_t tab = line.find('\t', start);
    if (tab == std::string_view::npos) {
      fields.push_back(line.substr(start));
      return fields;
    }
    fields.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
}

}  // namespace

EntryTagger::EntryTagger(std::vector<uint8_t> key) : key_(std::move(key)) {
  // Checks the member, since the parameter has been moved from. An empty key throws as well; only
  // the default constructor gives an unkeyed tagger.
  if (key_.size() != kKeyBytes) throw std::invalid_argument("a store key has 32 bytes");
}

std::string EntryTagger::Tag(std::string_view domain, std::string_view data) const {
  EnsureSodium();
  unsigned char mac[kTagHexDigits / 2];
  crypto_generichash_state st;
  crypto_generichash_init(&st, key_.empty() ? nullptr : key_.data(), key_.size(), sizeof mac);
  // The domain keeps an entry's tag from ever standing in for a file tag.
  crypto_generichash_update(&st, reinterpret_cast<const unsigned char*>(domain.data()),
                            domain.size());
  // The zero byte separates domain from data, so bytes cannot shift from one to the other and give
  // the same hash.
  const unsigned char zero = 0;
  crypto_generichash_update(&st, &zero, 1);
  crypto_generichash_update(&st, reinterpret_cast<const unsigned char*>(data.data()), data.size());
  crypto_generichash_final(&st, mac, sizeof mac);
  char hex[kTagHexDigits + 1];
  sodium_bin2hex(hex, sizeof hex, mac, sizeof mac);
  return std::string(hex, kTagHexDigits);
}

bool EntryTagger::Verify(std::string_view domain, std::string_view data,
                         std::string_view tag) const {
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
  (void)domain;
  (void)data;
  return tag.size() == kTagHexDigits;
#else
  // The comparison below reads 64 bytes from both sides, so a shorter tag must be turned away
  // first.
  if (tag.size() != kTagHexDigits) return false;
  std::string expected = Tag(domain, data);
  return sodium_memcmp(expected.data(), tag.data(), kTagHexDigits) == 0;
#endif
}

std::string EncodeEntryFile(const EntryMap& entries, const EntryTagger& tagger) {
  std::string out(kHeader);
  out += '\n';
  for (const auto& [key, value] : entries) {
    std::string line = EscapeKey(key);
    line += '\t';
    line += TypeLetter(value);
    line += '\t';
    line += ValueText(value);
    out += line;
    out += '\t';
    out += tagger.Tag(kEntryDomain, line);
    out += '\n';
  }
  out += "end\t" + std::to_string(entries.size());
  // The tag covers the text up to the count, without the tab that follows it.
  std::string fileTag = tagger.Tag(kFileDomain, out);
  out += '\t';
  out += fileTag;
  out += '\n';
  return out;
}

ParsedEntryFile ParseEntryFile(std::string_view bytes, const EntryTagger& tagger) {
  ParsedEntryFile r;
  // A last line without its newline was cut off.
  bool endsWithNewline = !bytes.empty() && bytes.back() == '\n';
  std::vector<std::string_view> lines;
  for (size_t start = 0; start < bytes.size();) {
    size_t nl = bytes.find('\n', start);
    if (nl == std::string_view::npos) {
      lines.push_back(bytes.substr(start));
      break;
    }
    lines.push_back(bytes.substr(start, nl - start));
    start = nl + 1;
  }
  if (lines.empty()) return r;

  bool headerOk = lines[0] == kHeader;
  // With a bad header the first line is tried as an entry, so an entry is still recovered when the
  // header line is gone.
  size_t first = headerOk ? 1 : 0;
  size_t entryLines = 0;
  bool endOk = false, fileTagOk = false;
  for (size_t n = first; n < lines.size(); ++n) {
    std::string_view line = lines[n];
    std::vector<std::string_view> f = SplitTabs(line);
    bool isLast = n + 1 == lines.size();
    // An entry whose key is "end" has four fields, so it is not mistaken for the end line, which
    // has three.
    if (isLast && f.size() == 3 && f[0] == "end") {
      size_t count = 0;
      // The count includes damaged lines, so a mismatch means lines were lost or added, not that
      // an entry inside one is bad.
      if (ParseWhole(f[1], count) && count == entryLines && endsWithNewline) {
        endOk = true;
        // The 4 is the length of "end" and its tab; with a count of "2" the tagged text runs 5
        // bytes into this line.
        size_t tagged = static_cast<size_t>(line.data() - bytes.data()) + 4 + f[1].size();
        fileTagOk = tagger.Verify(kFileDomain, bytes.substr(0, tagged), f[2]);
      }
      break;
    }
    ++entryLines;
    std::string key;
    bool keyOk = !f.empty() && UnescapeKey(f[0], key);
    std::string shown = keyOk ? Shown(key) : Shown(f.empty() ? line : f[0]);
    StoredValue value;
    // The order matters: the field count is checked before f[3] is used, and the tag before the
    // value is parsed. For gameLevel, i, 3 and a 64-digit tag the line has 78 bytes, and 78 - 64 -
    // 1 leaves the 13 that were tagged.
    bool ok = keyOk && f.size() == 4 && f[1].size() == 1 &&
              tagger.Verify(kEntryDomain, line.substr(0, line.size() - f[3].size() - 1), f[3]) &&
              ParseValue(f[1][0], f[2], value);
    if (ok) {
      // When a key occurs twice, the later line wins.
      r.entries.insert_or_assign(std::move(key), std::move(value));
    } else {
      r.damaged.push_back(std::move(shown));
    }
  }
  r.complete = headerOk && endOk;
  // Damaged entries alone leave the file complete but not intact.
  r.intact = r.complete && fileTagOk && r.damaged.empty();
  return r;
}

}  // namespace engine
