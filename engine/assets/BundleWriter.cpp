/*
 * Builds a bundle archive in two parts, an index in memory and then the entries' bytes in the same
 * order. PackFolder gathers a folder's files into entries and hands them to WriteBundle, which
 * checks the names before it touches the disk. All contents are held in memory until the write
 * ends.
 */
#include "engine/assets/BundleWriter.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "engine/assets/Crc32.h"
#include "engine/assets/internal/AssetLoading.h"
#include "engine/assets/internal/AssetPath.h"
#include "engine/assets/internal/BundleFormat.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Appends the low `bytes` bytes of v, lowest first, as ArchiveSource reads them: 0x1234 in 2 bytes
// becomes 0x34 0x12. Higher bits are dropped silently.
void Put(std::vector<uint8_t>& out, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

bool WriteBundle(std::vector<BundleEntry> entries, const fs::path& out, std::string& error) {
  // Sorting brings equal names together, so the check below need only compare neighbours.
  std::sort(entries.begin(), entries.end(),
            [](const BundleEntry& a, const BundleEntry& b) { return a.name < b.name; });
  if (entries.size() > bundle::kMaxEntries) {
    error = "too many entries (" + std::to_string(entries.size()) + ")";
    return false;
  }
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!IsSafeAssetPath(entries[i].name)) {
      error = "unsafe entry name '" + entries[i].name + "'";
      return false;
    }
    if (i > 0 && entries[i].name == entries[i - 1].name) {
      error = "duplicate entry name '" + entries[i].name + "'";
      return false;
    }
  }

  std::vector<uint8_t> index(bundle::kMagic, bundle::kMagic + 8);
  Put(index, bundle::kVersion, 4);
  Put(index, entries.size(), 4);
  // Offsets count from the start of the file, so the index's size, with 4 bytes for its checksum,
  // is needed before the first is written. For "a.wav" (10 bytes) and "b.wav" it is 20 + 27 + 27 =
  // 74, which puts them at 74 and 84.
  uint64_t indexSize = index.size() + 4;
  for (const BundleEntry& e : entries) indexSize += 2 + e.name.size() + 20;
  uint64_t offset = indexSize;
  for (const BundleEntry& e : entries) {
    Put(index, e.name.size(), 2);
    index.insert(index.end(), e.name.begin(), e.name.end());
    Put(index, offset, 8);
    Put(index, e.bytes.size(), 8);
    Put(index, Crc32(e.bytes.data(), e.bytes.size()), 4);
    offset += e.bytes.size();
  }
  Put(index, Crc32(index.data(), index.size()), 4);

  const fs::path temp = out.string() + ".tmp";
  std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(temp.c_str(), "wb"), &std::fclose);
  if (!f) {
    error = "cannot write '" + temp.string() + "'";
    return false;
  }
  bool ok = std::fwrite(index.data(), 1, index.size(), f.get()) == index.size();
  for (const BundleEntry& e : entries) {
    if (!ok) break;
    ok = e.bytes.empty() ||
         std::fwrite(e.bytes.data(), 1, e.bytes.size(), f.get()) == e.bytes.size();
  }
  // The data must reach the disk before the rename, or a crash could leave the final name on an
  // incomplete file.
  ok = ok && std::fflush(f.get()) == 0 && ::fsync(fileno(f.get())) == 0;
  // fclose comes first in the expression so that it runs even after a failed write; release()
  // keeps the unique_ptr from closing the file again.
  ok = std::fclose(f.release()) == 0 && ok;
  std::error_code ec;
  if (ok) fs::rename(temp, out, ec);
  if (!ok || ec) {
    fs::remove(temp, ec);
    error = "cannot write '" + out.string() + "'";
    return false;
  }
  return true;
}

bool PackFolder(const fs::path& folder, const fs::path& out, std::string& error) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    error = "'" + folder.string() + "' is not a folder";
    return false;
  }
  std::vector<BundleEntry> entries;
  for (auto it = fs::recursive_directory_iterator(folder, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_symlink() || !it->is_regular_file()) continue;
    BundleEntry e;
    // '/' between parts on any platform. A name that is not a safe path makes WriteBundle fail the
    // whole pack, where FolderSource would just leave it out.
    e.name = fs::relative(it->path(), folder).generic_string();
    if (!detail::ReadWholeFile(it->path(), e.bytes, error)) return false;
    entries.push_back(std::move(e));
  }
  // A listing error also ends the loop, so without this check a partial folder would be packed as
  // if complete.
  if (ec) {
    error = "cannot list '" + folder.string() + "': " + ec.message();
    return false;
  }
  return WriteBundle(std::move(entries), out, error);
}

}  // namespace engine
