#include "engine/storage/Settings.h"

#include "engine/log/Log.h"
#include "engine/storage/AtomicFile.h"

namespace engine {

namespace {
constexpr const char* kWhat = "stored settings";
}

Settings::Settings() : KeyValueStore(EntryStore({}, EntryTagger(), kWhat)) {}

Settings::Settings(const std::filesystem::path& dir) : Settings() {
  error_ = CreateOwnerOnlyDirectory(dir);
  if (!error_.empty()) {
    log::Error("{}: {}; settings are kept in memory only", kWhat, error_);
    return;
  }
  store_ = EntryStore(dir / kFileName, EntryTagger(), kWhat);
  store_.Load();
}

}  // namespace engine
