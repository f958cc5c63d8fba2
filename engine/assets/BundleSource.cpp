/*
 * Reads named entries from a bundle kept either as a folder tree or as one archive file, behind
 * one interface. OpenBundleSource picks the kind from what lies at the path, and the sorted name
 * list is filled once, while the bundle is opened. Find turns a loose asset name into the full
 * entry name that Read needs. Nothing is changed after opening and no bytes are cached: a Read
 * goes back to the disk for its entry.
 */
#include "engine/assets/BundleSource.h"

#include <algorithm>
#include <fstream>
#include <unordered_map>
#include <unordered_set>

#include "engine/assets/Crc32.h"
#include "engine/assets/internal/AssetLoading.h"
#include "engine/assets/internal/AssetPath.h"
#include "engine/assets/internal/BundleFormat.h"

namespace engine::detail {

namespace fs = std::filesystem;

// Each rule gets a pass over the whole list, so a better match late in the list beats a weaker one
// early in it. With "A/click.wav" and "click.wav" both of a wanted type, "click" gives "click.wav"
// from the second pass, though "A/click.wav" sorts first. Within a pass the first name in sorted
// order wins.
std::string BundleSource::Find(std::string_view name,
                               std::span<const std::string_view> extensions) const {
  auto typed = [&](const std::string& entry) {
    std::string_view ext = Extension(entry);
    return std::find(extensions.begin(), extensions.end(), ext) != extensions.end();
  };
  for (const std::string& entry : names_) {
    if (entry == name) return entry;
  }
  for (const std::string& entry : names_) {
    if (typed(entry) && WithoutExtension(entry) == name) return entry;
  }
  for (const std::string& entry : names_) {
    if (typed(entry) && Stem(entry) == name) return entry;
  }
  return {};
}

namespace {

// The listing is a snapshot: a file added to the folder after construction is not found until the
// bundle is opened again, while a listed file is read as it is on disk at that moment.
class FolderSource : public BundleSource {
 public:
  explicit FolderSource(const fs::path& root) : root_(root) {
    path_ = root.string();
    std::error_code ec;
    // Symbolic links are skipped: a bundle holds what lies inside its folder.
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
      if (it->is_symlink() || !it->is_regular_file()) continue;
      std::string name = fs::relative(it->path(), root, ec).generic_string();
      if (!ec && IsSafeAssetPath(name)) names_.push_back(std::move(name));
    }
    std::sort(names_.begin(), names_.end());
  }

  bool Read(const std::string& entry, std::vector<uint8_t>& bytes,
            std::string& error) const override {
    // The binary search relies on the sort in the constructor. It also keeps reads to listed
    // names, so a path leading out of the folder never reaches the join with root_.
    if (!std::binary_search(names_.begin(), names_.end(), entry)) {
      error = "bundle '" + path_ + "' has no entry '" + entry + "'";
      return false;
    }
    return ReadWholeFile(root_ / entry, bytes, error);
  }

 private:
  fs::path root_;
};

class ArchiveSource : public BundleSource {
 public:
  struct Entry {
    uint64_t offset = 0;
    uint64_t size = 0;
    uint32_t crc = 0;
  };

  // Must succeed before Read can find anything. names_ and entries_ are filled only after the last
  // check, so a refused archive leaves both empty.
  bool Open(const fs::path& file, std::string& error) {
    path_ = file.string();
    file_ = file;
    auto fail = [&](const std::string& what) {
      error = "bundle '" + path_ + "': " + what;
      return false;
    };
    std::error_code ec;
    const uint64_t fileSize = fs::file_size(file, ec);
    std::ifstream in(file, std::ios::binary);
    if (ec || !in) return fail("cannot be read");

    uint32_t crc = 0;
    uint64_t consumed = 0;
    // Index bytes all come through here, which keeps the running checksum and position in step
    // with the stream. consumed never passes fileSize, so the subtraction cannot wrap.
    auto read = [&](void* p, size_t n) {
      if (fileSize - consumed < n ||
          !in.read(static_cast<char*>(p), static_cast<std::streamsize>(n))) {
        return false;
      }
      crc = Crc32(p, n, crc);
      consumed += n;
      return true;
    };
    // Numbers are put together byte by byte, lowest first, whatever the machine's own order: the
    // bytes 0x34 0x12 give 0x1234.
    auto u16 = [](const uint8_t* b) { return static_cast<uint16_t>(b[0] | (b[1] << 8)); };
    auto u32 = [](const uint8_t* b) {
      return static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
             (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
    };
    auto u64 = [&](const uint8_t* b) {
      return static_cast<uint64_t>(u32(b)) | (static_cast<uint64_t>(u32(b + 4)) << 32);
    };

    uint8_t header[16];
    if (!read(header, sizeof header)) return fail("too short to be a bundle");
    if (!std::equal(header, header + 8, bundle::kMagic)) return fail("not a bundle archive");
    const uint32_t version = u32(header + 8);
    if (version != bundle::kVersion) return fail("unsupported version " + std::to_string(version));
    const uint32_t count = u32(header + 12);
    // Checked before the loop, so a damaged count cannot make it run for billions of entries.
    if (count > bundle::kMaxEntries) return fail("claims " + std::to_string(count) + " entries");

    std::unordered_set<std::string> seen;
    std::vector<std::pair<std::string, Entry>> entries;
    for (uint32_t i = 0; i < count; ++i) {
      const std::string where = "entry " + std::to_string(i + 1) + " of " + std::to_string(count);
      uint8_t len[2];
      if (!read(len, 2)) return fail(where + ": the index is cut short");
      const uint16_t nameLength = u16(len);
      if (nameLength == 0 || nameLength > bundle::kMaxNameLength) {
        return fail(where + ": bad name length " + std::to_string(nameLength));
      }
      std::string name(nameLength, '\0');
      uint8_t fields[20];
      if (!read(name.data(), nameLength) || !read(fields, sizeof fields)) {
        return fail(where + ": the index is cut short");
      }
      if (!IsSafeAssetPath(name)) return fail(where + ": unsafe name '" + name + "'");
      if (!seen.insert(name).second) return fail(where + ": duplicate name '" + name + "'");
      Entry e{u64(fields), u64(fields + 8), u32(fields + 16)};
      // Written as a subtraction because offset + size could wrap in 64 bits: offset 100 with size
      // 2^64 - 50 sums to 50 and would pass, whereas here the size is compared with fileSize -
      // 100.
      if (e.offset > fileSize || e.size > fileSize - e.offset) {
        return fail(where + " ('" + name + "'): its data lies past the end of the file");
      }
      entries.emplace_back(std::move(name), e);
    }
    // Copied before the stored checksum is read, since read() folds those four bytes into crc as
    // well.
    const uint32_t computed = crc;
    uint8_t stored[4];
    if (!read(stored, 4)) return fail("the index is cut short");
    if (u32(stored) != computed) return fail("the index is damaged (checksum mismatch)");
    // Waits until here because the index's full length, stored checksum included, is known only
    // now. With a single entry named "a.wav" it is 16 + (2 + 5 + 20) + 4 = 47 bytes, so 47 is the
    // lowest offset accepted.
    for (auto& [name, e] : entries) {
      if (e.offset < consumed) return fail("entry '" + name + "' overlaps the index");
    }
    for (auto& [name, e] : entries) {
      // The name is copied here first, because the next line moves it away.
      names_.push_back(name);
      entries_.emplace(std::move(name), e);
    }
    std::sort(names_.begin(), names_.end());
    return true;
  }

  bool Read(const std::string& entry, std::vector<uint8_t>& bytes,
            std::string& error) const override {
    auto it = entries_.find(entry);
    if (it == entries_.end()) {
      error = "bundle '" + path_ + "' has no entry '" + entry + "'";
      return false;
    }
    const Entry& e = it->second;
    std::ifstream in(file_, std::ios::binary);  // one stream per read: reads from any thread
    bytes.resize(static_cast<size_t>(e.size));
    in.seekg(static_cast<std::streamoff>(e.offset));
    // An empty entry skips the read, and its checksum over no bytes comes out as 0. On failure
    // `bytes` may already be resized or partly filled, so callers go by the return value.
    if (!in || (e.size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()),
                                       static_cast<std::streamsize>(e.size)))) {
      error = "bundle '" + path_ + "': entry '" + entry + "' cannot be read";
      return false;
    }
    // Checked at each read and not in Open, so opening costs only the index, and data that changed
    // on disk since then is still noticed.
    if (Crc32(bytes.data(), bytes.size()) != e.crc) {
      error = "bundle '" + path_ + "': entry '" + entry + "' is damaged (checksum mismatch)";
      return false;
    }
    return true;
  }

 private:
  fs::path file_;
  std::unordered_map<std::string, Entry> entries_;
};

}  // namespace

std::shared_ptr<const BundleSource> OpenBundleSource(const fs::path& path, std::string& error) {
  error.clear();
  std::error_code ec;
  // Follows symbolic links, so a link to a folder or archive opens as its target, unlike links
  // inside a bundle folder.
  const auto status = fs::status(path, ec);
  if (ec || !fs::exists(status)) return nullptr;
  if (fs::is_directory(status)) return std::make_shared<FolderSource>(path);
  if (!fs::is_regular_file(status)) {
    error = "bundle '" + path.string() + "' is neither a folder nor a file";
    return nullptr;
  }
  auto archive = std::make_shared<ArchiveSource>();
  if (!archive->Open(path, error)) return nullptr;
  return archive;
}

}  // namespace engine::detail
