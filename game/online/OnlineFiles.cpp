/*
 * Reads and writes named JSON documents, as files in one folder or, when folder_ is empty, in the
 * memory_ object. Each method checks folder_ first, so callers use the same calls in both cases.
 * Load parses what the storage helpers read and moves a file it can't use out of the way; Save
 * creates the folder before it writes.
 */
#include "game/online/OnlineFiles.h"

#include "engine/storage/AtomicFile.h"

namespace game::online {

namespace {
constexpr size_t kMaxFileBytes = 4 << 20;
}

OnlineFiles::OnlineFiles(std::filesystem::path dir) {
  if (!dir.empty()) folder_ = dir / "online";
}

std::filesystem::path OnlineFiles::PathOf(const std::string& name) const {
  return folder_.empty() ? std::filesystem::path() : folder_ / (name + ".json");
}

std::optional<nlohmann::json> OnlineFiles::Load(const std::string& name, std::string* problem) {
  if (folder_.empty()) {
    if (!memory_.contains(name)) return std::nullopt;
    return memory_[name];
  }
  engine::FileRead read = engine::ReadWholeFile(PathOf(name), kMaxFileBytes);
  if (!read.error.empty()) {
    if (problem) *problem = read.error;
    return std::nullopt;
  }
  // A missing file is an ordinary first run, so it leaves `problem` untouched; only a failed read
  // or a damaged file fills it.
  if (!read.exists) return std::nullopt;
  // With exceptions turned off, broken JSON comes back as a discarded value, which the next test
  // catches.
  nlohmann::json document = nlohmann::json::parse(read.data, nullptr, false);
  if (document.is_discarded() || !document.is_object()) {
    std::string error;
    std::filesystem::path aside = engine::SetFileAside(PathOf(name), ".damaged", error);
    if (problem) {
      *problem = PathOf(name).string() + ": not a JSON object; " +
                 (aside.empty() ? "it could not be set aside: " + error
                                : "set aside as " + aside.filename().string());
    }
    return std::nullopt;
  }
  return document;
}

std::string OnlineFiles::Save(const std::string& name, const nlohmann::json& document) {
  if (folder_.empty()) {
    memory_[name] = document;
    return {};
  }
  if (std::string error = engine::CreateOwnerOnlyDirectory(folder_); !error.empty()) return error;
  return engine::WriteFileAtomically(PathOf(name), document.dump(1));
}

}  // namespace game::online
