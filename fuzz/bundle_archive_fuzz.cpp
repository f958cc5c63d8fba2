// The bundle archive reader: any bytes as a .flb file. Opening must never crash; every entry
// of an archive it accepts reads or fails with a message, and what reads packs again into an
// archive that opens to the same names and bytes.
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "engine/assets/BundleSource.h"
#include "engine/assets/BundleWriter.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto file = fuzz::ScratchDir() / "input.flb";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::string error;
  auto source = engine::detail::OpenBundleSource(file, error);
  if (!source) {
    if (error.empty()) abort();  // the file is there: a refusal must say why
    return 0;
  }
  std::vector<engine::BundleEntry> entries;
  for (const std::string& name : source->names()) {
    engine::BundleEntry e{name, {}};
    if (source->Read(name, e.bytes, error)) {
      entries.push_back(std::move(e));
    } else if (error.empty()) {
      abort();
    }
  }
  const auto again = fuzz::ScratchDir() / "again.flb";
  if (!engine::WriteBundle(entries, again, error)) abort();
  auto reread = engine::detail::OpenBundleSource(again, error);
  if (!reread || reread->names().size() != entries.size()) abort();
  for (const auto& e : entries) {
    std::vector<uint8_t> bytes;
    if (!reread->Read(e.name, bytes, error) || bytes != e.bytes) abort();
  }
  return 0;
}
