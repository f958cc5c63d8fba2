// The tamper-resistant store's file reader: any bytes as the store file (authentication is off
// in this build), beside a valid backup. Loading must never crash, whatever it accepts must
// write back and read back unchanged, and a whole file loads as what it holds, with only the
// backup's entries added, only in place of lines that failed.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "engine/storage/EntryFile.h"
#include "engine/storage/internal/EntryStore.h"
#include "fuzz/FuzzSupport.h"

namespace {

bool Same(const engine::EntryMap& a, const engine::EntryMap& b) {
  if (a.size() != b.size()) return false;
  for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
    if (ia->first != ib->first || ia->second.index() != ib->second.index()) return false;
    const float* fa = std::get_if<float>(&ia->second);
    const float* fb = std::get_if<float>(&ib->second);
    if (fa && std::isnan(*fa) && std::isnan(*fb)) continue;  // NaN is never equal to itself
    if (ia->second != ib->second) return false;
  }
  return true;
}

const engine::EntryTagger& Tagger() {
  static const engine::EntryTagger tagger(std::vector<uint8_t>(32, 0x5a));
  return tagger;
}

void Write(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);

  // The parser on its own, and its round trip.
  engine::ParsedEntryFile parsed = engine::ParseEntryFile(bytes, Tagger());
  std::string again = engine::EncodeEntryFile(parsed.entries, Tagger());
  engine::ParsedEntryFile reparsed = engine::ParseEntryFile(again, Tagger());
  if (!reparsed.intact || !Same(parsed.entries, reparsed.entries)) abort();

  // The whole load with its recovery, from real files.
  static const std::filesystem::path file = fuzz::ScratchDir() / "prefs.dat";
  static const engine::EntryMap backup{{"gameLevel", int32_t{3}}, {"soundOn", true}};
  static const bool backupWritten = [] {
    Write(fuzz::ScratchDir() / "prefs.dat.bak", engine::EncodeEntryFile(backup, Tagger()));
    return true;
  }();
  (void)backupWritten;
  Write(file, bytes);
  engine::EntryStore store(file, Tagger(), "fuzz");
  store.Load();
  if (parsed.complete) {
    engine::EntryMap fromFile, fromBackup;
    for (const auto& [key, value] : store.entries()) {
      (parsed.entries.contains(key) ? fromFile : fromBackup).emplace(key, value);
    }
    if (!Same(fromFile, parsed.entries)) abort();
    for (const auto& [key, value] : fromBackup) {
      if (parsed.damaged.empty() || !backup.contains(key) || backup.at(key) != value) abort();
    }
  }
  return 0;
}
