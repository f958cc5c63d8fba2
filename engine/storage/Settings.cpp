/*
 * Opens the settings store with an unkeyed tagger, so no key file is needed. The delegated
 * constructor first sets up a memory-only store, which stays in use if the directory cannot be
 * made.
 */
#include "engine/storage/Settings.h"

#include "engine/log/Log.h"
#include "engine/storage/AtomicFile.h"

namespace engine {

namespace {
constexpr const char* kWhat = "stored settings";
}

Settings::Settings() : KeyValueStore(EntryStore({}, EntryTagger(), kWhat)) {}

Settings::Settings(const std::filesystem::path& dir, FileCalls& calls) : Settings() {
  error_ = CreateOwnerOnlyDirectory(dir, calls);
  if (!error_.empty()) {
    log::Error("{}: {}; settings are kept in memory only", kWhat, error_);
    notice_ = "settings cannot be kept on this device";
    return;
  }
  // Constructing the EntryStore reads nothing; Load fills it.
  store_ = EntryStore(dir / kFileName, EntryTagger(), kWhat, "settings", calls);
  store_.Load();
}

}  // namespace engine
