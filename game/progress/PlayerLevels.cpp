/*
 * Reads and writes the player's levels as numbered text files in one folder, where the file name
 * is the only record of a level's number. Listing walks the folder, turns names back into numbers,
 * parses each file and joins to it the proof beside it and its mark from cleared.txt. Saving uses
 * that same listing, sorted by number, to pick a number for a new level. Save, Remove and
 * MarkCleared first return the read-only reason if there is one. No levels are held between calls,
 * so each call reads the folder afresh.
 */
#include "game/progress/PlayerLevels.h"

#include <fmt/format.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <system_error>

#include "engine/storage/AtomicFile.h"
#include "game/levels/LevelCatalogueFormat.h"
#include "game/levels/LevelCatalogueLoader.h"
#include "game/progress/LevelNames.h"

namespace game {

namespace {

// IdOf accepts exactly four digits, so a file named level_10000.txt would never be listed.
constexpr int kMaxId = 9999;
constexpr size_t kMaxProofBytes = 256 << 10;
// With numbers up to kMaxId and no repeats, a full list takes 48,888 bytes, well within this
// limit.
constexpr size_t kMaxClearedBytes = 1 << 20;
constexpr std::string_view kHeader =
    "// Flightline: a level made in the editor, one target a line\n";
// Save writes this prefix and NameIn looks for it, space included; if it changed, levels already
// on disk would fall back to their generated names.
constexpr std::string_view kNameLine = "// name: ";

// The name a level file keeps on its "// name: " line, or "" when it has none that passes.
std::string NameIn(std::string_view text) {
  size_t start = 0;
  while (start < text.size()) {
    // A last line without a newline ends where the text does; start then lies past the end and the
    // loop stops.
    size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.substr(0, kNameLine.size()) == kNameLine) {
      // The first name line decides, even when its name cleans to nothing.
      return CleanLevelName(line.substr(kNameLine.size()));
    }
    start = end + 1;
  }
  return {};
}

// "level_0012.txt" -> 12; 0 for any other name.
int IdOf(const std::string& name) {
  constexpr std::string_view kStart = "level_", kEnd = ".txt";
  // The exact length keeps out level_0012.proof.txt, which has the same start and end.
  if (name.size() != kStart.size() + 4 + kEnd.size() || name.rfind(kStart, 0) != 0 ||
      name.substr(name.size() - kEnd.size()) != kEnd) {
    return 0;
  }
  int id = 0;
  const char* first = name.data() + kStart.size();
  auto [end, ec] = std::from_chars(first, first + 4, id);
  // All four characters must belong to the number: 12ab stops early, while 0000 and -001 parse but
  // fall below 1.
  return ec == std::errc() && end == first + 4 && id >= 1 ? id : 0;
}

}  // namespace

PlayerLevels::PlayerLevels(std::filesystem::path folder, std::string readOnly)
    : folder_(std::move(folder)), readOnly_(std::move(readOnly)) {}

std::filesystem::path PlayerLevels::LevelFile(int id) const {
  return folder_ / fmt::format("level_{:04}.txt", id);
}

std::filesystem::path PlayerLevels::ProofFile(int id) const {
  return folder_ / fmt::format("level_{:04}.proof.txt", id);
}

std::vector<PlayerLevel> PlayerLevels::List(std::vector<std::string>* problems) const {
  std::vector<PlayerLevel> out;
  auto report = [&](const std::string& what) {
    if (problems) problems->push_back(what);
  };
  // No folder yet is no level; anything else in its place is said.
  struct stat st {};
  if (::stat(folder_.c_str(), &st) != 0) {
    if (errno != ENOENT) report(fmt::format("{}: {}", folder_.string(), std::strerror(errno)));
    return out;
  }
  if (!S_ISDIR(st.st_mode)) {
    report(fmt::format("{}: not a folder, so it holds no levels", folder_.string()));
    return out;
  }
  std::vector<int> cleared = Cleared(problems);
  std::error_code ec;
  auto entries = std::filesystem::directory_iterator(folder_, ec);
  // An error while stepping ends the loop and is reported after it; the levels read so far are
  // still returned.
  for (; !ec && entries != std::filesystem::directory_iterator(); entries.increment(ec)) {
    const std::filesystem::directory_entry& entry = *entries;
    int id = IdOf(entry.path().filename().string());
    if (id == 0) continue;
    engine::FileRead read = engine::ReadWholeFile(entry.path(), kMaxLevelBytes);
    if (!read.error.empty()) {
      report(read.error);
      continue;
    }
    LevelLoad load = ParseSingleLevel(read.data, entry.path().string());
    if (!load.ok()) {
      report(load.error);
      continue;
    }
    PlayerLevel& level = out.emplace_back();
    level.id = id;
    level.level = std::move(*load.level);
    level.name = NameIn(read.data);
    if (level.name.empty()) level.name = GeneratedLevelName(id);
    engine::FileRead proof = engine::ReadWholeFile(ProofFile(id), kMaxProofBytes);
    // A proof that cannot be read does not cost the level: it is listed with an empty proof, and
    // so as a draft.
    if (!proof.error.empty()) {
      report(proof.error);
    } else {
      level.proof = std::move(proof.data);
    }
    level.cleared = std::find(cleared.begin(), cleared.end(), id) != cleared.end();
  }
  if (ec) report(fmt::format("{}: cannot list: {}", folder_.string(), ec.message()));
  // Directory order is unspecified, and Save takes the last entry as the highest number.
  std::sort(out.begin(), out.end(),
            [](const PlayerLevel& a, const PlayerLevel& b) { return a.id < b.id; });
  return out;
}

std::string PlayerLevels::Save(PlayerLevel& level) {
  if (!readOnly_.empty()) return readOnly_;
  if (std::string error = engine::CreateOwnerOnlyDirectory(folder_); !error.empty()) return error;
  if (level.id <= 0) {
    std::vector<PlayerLevel> known = List();
    // One past the highest, so gaps stay open: with 1, 2 and 5 kept the next is 6, or 7 if a
    // level_0006.txt exists but did not read.
    int next = known.empty() ? 1 : known.back().id + 1;
    // Files that did not read still hold their number.
    std::error_code ec;
    while (next <= kMaxId && std::filesystem::exists(LevelFile(next), ec)) ++next;
    if (next > kMaxId) return fmt::format("{}: already holds {} levels", folder_.string(), kMaxId);
    // Set on the caller's level before anything is written, so saving again after a failed write
    // aims at the same number.
    level.id = next;
  }
  if (level.id > kMaxId) return fmt::format("level number {} is above {}", level.id, kMaxId);
  level.level.index = 0;
  // A level keeps a name line only when its name is not the one its number gives.
  level.name = CleanLevelName(level.name);
  if (level.name.empty()) level.name = GeneratedLevelName(level.id);
  std::string named = level.name == GeneratedLevelName(level.id)
                          ? std::string()
                          : std::string(kNameLine) + level.name + "\n";
  std::string text = std::string(kHeader) + named + FormatLevelLines(level.level);
  // The level goes first: if this write fails, the proof on disk stays as it was.
  if (std::string error = engine::WriteFileAtomically(LevelFile(level.id), text); !error.empty()) {
    return error;
  }
  if (level.published()) return engine::WriteFileAtomically(ProofFile(level.id), level.proof);
  std::error_code ec;
  // Removing a file that is not there sets no error, so a draft that never had a proof passes.
  std::filesystem::remove(ProofFile(level.id), ec);
  if (ec)
    return fmt::format("{}: cannot remove the old proof: {}", ProofFile(level.id).string(),
                       ec.message());
  return {};
}

std::string PlayerLevels::Remove(int id) {
  if (!readOnly_.empty()) return readOnly_;
  std::error_code ec;
  std::filesystem::remove(ProofFile(id), ec);
  std::filesystem::remove(LevelFile(id), ec);
  if (ec) return fmt::format("{}: cannot remove: {}", LevelFile(id).string(), ec.message());
  // The mark has to go with the level: once the highest number is removed, the next new level gets
  // it again and would otherwise start out cleared.
  std::vector<int> cleared = Cleared(nullptr);
  if (std::erase(cleared, id) > 0) return WriteCleared(cleared);
  return {};
}

std::string PlayerLevels::MarkCleared(int id) {
  if (!readOnly_.empty()) return readOnly_;
  std::vector<int> cleared = Cleared(nullptr);
  // A repeated clear writes nothing and keeps the list free of duplicates.
  if (std::find(cleared.begin(), cleared.end(), id) != cleared.end()) return {};
  cleared.push_back(id);
  std::sort(cleared.begin(), cleared.end());
  if (std::string error = engine::CreateOwnerOnlyDirectory(folder_); !error.empty()) return error;
  return WriteCleared(cleared);
}

std::vector<int> PlayerLevels::Cleared(std::vector<std::string>* problems) const {
  std::vector<int> out;
  engine::FileRead read = engine::ReadWholeFile(folder_ / "cleared.txt", kMaxClearedBytes);
  if (!read.error.empty()) {
    if (problems) problems->push_back(read.error);
    return out;
  }
  size_t start = 0;
  int line = 0;
  while (start < read.data.size()) {
    size_t end = std::min(read.data.find('\n', start), read.data.size());
    std::string_view word(read.data.data() + start, end - start);
    // Blank lines count too, so a reported number matches the line in the file.
    ++line;
    int id = 0;
    auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), id);
    // The whole line must be a number from 1 to 9999: 12 passes, 0 and 12x are reported, and a
    // blank line is skipped silently.
    if (!word.empty() &&
        (ec != std::errc() || ptr != word.data() + word.size() || id < 1 || id > kMaxId)) {
      if (problems) {
        problems->push_back(fmt::format("{}:{}: not a level number; the line is ignored",
                                        (folder_ / "cleared.txt").string(), line));
      }
    } else if (!word.empty()) {
      out.push_back(id);
    }
    start = end + 1;
  }
  return out;
}

// Replaces the whole list, so callers pass every number that is to stay.
std::string PlayerLevels::WriteCleared(const std::vector<int>& ids) const {
  std::string text;
  for (int id : ids) text += fmt::format("{}\n", id);
  return engine::WriteFileAtomically(folder_ / "cleared.txt", text);
}

}  // namespace game
