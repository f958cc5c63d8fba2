#include "engine/storage/Settings.h"

#include "engine/log/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/TypedRead.h"

namespace engine {

namespace {
constexpr const char* kWhat = "stored settings";
}

Settings::Settings() : store_({}, EntryTagger(), kWhat) {}

Settings::Settings(const std::filesystem::path& dir) : Settings() {
  error_ = CreateOwnerOnlyDirectory(dir);
  if (!error_.empty()) {
    log::Error("{}: {}; settings are kept in memory only", kWhat, error_);
    return;
  }
  store_ = EntryStore(dir / kFileName, EntryTagger(), kWhat);
  store_.Load();
}

int Settings::GetInt(std::string_view key, int defaultValue) const {
  return detail::ReadAs<int32_t>(store_, key, defaultValue);
}
void Settings::SetInt(std::string_view key, int value) { store_.Set(key, int32_t{value}); }
float Settings::GetFloat(std::string_view key, float defaultValue) const {
  return detail::ReadAs<float>(store_, key, defaultValue);
}
void Settings::SetFloat(std::string_view key, float value) { store_.Set(key, value); }
std::string Settings::GetString(std::string_view key, std::string_view defaultValue) const {
  return detail::ReadAs<std::string>(store_, key, defaultValue);
}
void Settings::SetString(std::string_view key, std::string value) {
  store_.Set(key, std::move(value));
}

}  // namespace engine
