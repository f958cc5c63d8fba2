#pragma once
// Damage to one entry of a store file's text (engine/storage/EntryFile.h), as a flipped byte
// or a lost line leaves it: the other lines stay as they were.
#include <fstream>
#include <string>

#include "engine/storage/AtomicFile.h"

namespace testing_support {

inline std::string ReadStoreFile(const std::filesystem::path& p) {
  return engine::ReadWholeFile(p).data;
}
inline void WriteStoreFile(const std::filesystem::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

// Where the line of `key` starts; npos when the text has none.
inline size_t EntryLine(const std::string& text, const std::string& key) {
  size_t at = text.find("\n" + key + "\t");
  return at == std::string::npos ? at : at + 1;
}
// The entry's value changed in place: its line stays whole, its tag no longer fits.
inline std::string DamageEntryValue(std::string text, const std::string& key) {
  size_t line = EntryLine(text, key);
  if (line == std::string::npos) return text;
  size_t value = text.find('\t', text.find('\t', line) + 1) + 1;
  text[value] = text[value] == '7' ? '8' : '7';
  return text;
}
// The entry's key changed: the line names a key the store never had.
inline std::string DamageEntryKey(std::string text, const std::string& key) {
  size_t line = EntryLine(text, key);
  if (line != std::string::npos) text[line + 2] ^= 0x01;
  return text;
}
inline std::string WithoutEntryLine(std::string text, const std::string& key) {
  size_t line = EntryLine(text, key);
  if (line != std::string::npos) text.erase(line, text.find('\n', line) + 1 - line);
  return text;
}

}  // namespace testing_support
