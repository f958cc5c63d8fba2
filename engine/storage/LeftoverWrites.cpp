/*
 * Finds and deletes temporary files by the shape of their names alone, without opening them.
 * RemoveLeftoverWrites walks the directory and asks IsLeftoverWriteName about each entry that is
 * neither a link nor a folder; a file that cannot be removed is recorded and the sweep goes on.
 */
#include "engine/storage/LeftoverWrites.h"

#include <cctype>
#include <string_view>
#include <system_error>

namespace engine {

namespace {

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    // The cast matters: isdigit is undefined for a negative char.
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace

bool IsLeftoverWriteName(const std::string& fileName) {
  std::string_view name = fileName;
  // ".<process>.<thread>" at the end, after ".tmp" or ".new" with something before it.
  size_t thread = name.rfind('.');
  if (thread == std::string_view::npos || !AllDigits(name.substr(thread + 1))) return false;
  // Peels from the right: "prefs.dat.tmp.412.7" loses "7", then "412", and "prefs.dat.tmp" is left
  // for the tag test.
  name = name.substr(0, thread);
  size_t process = name.rfind('.');
  if (process == std::string_view::npos || !AllDigits(name.substr(process + 1))) return false;
  name = name.substr(0, process);
  for (std::string_view tag : {".tmp", ".new"}) {
    // Strictly longer, so ".tmp.412.7" is refused.
    if (name.size() > tag.size() && name.ends_with(tag)) return true;
  }
  return false;
}

LeftoverSweep RemoveLeftoverWrites(const std::filesystem::path& dir) {
  LeftoverSweep sweep;
  std::error_code ec;
  std::filesystem::recursive_directory_iterator it(dir, ec), end;
  if (ec) {
    sweep.errors.push_back("cannot list \"" + dir.string() + "\": " + ec.message());
    return sweep;
  }
  for (; it != end; it.increment(ec)) {
    if (ec) {
      sweep.errors.push_back("cannot list below \"" + dir.string() + "\": " + ec.message());
      break;
    }
    const std::filesystem::directory_entry& entry = *it;
    std::error_code kind;
    // Must come before is_directory, which follows links.
    if (entry.is_symlink(kind)) continue;
    if (entry.is_directory(kind)) {
      // The stores keep their files one folder down at most; a data directory given on the
      // command line may sit above much else.
      if (it.depth() >= 1) it.disable_recursion_pending();
      continue;
    }
    if (!IsLeftoverWriteName(entry.path().filename().string())) continue;
    // False without an error means the file was already gone, which is neither counted nor
    // reported.
    if (std::filesystem::remove(entry.path(), kind)) {
      ++sweep.removed;
    } else if (kind) {
      sweep.errors.push_back("cannot remove \"" + entry.path().string() + "\": " + kind.message());
    }
  }
  return sweep;
}

}  // namespace engine
