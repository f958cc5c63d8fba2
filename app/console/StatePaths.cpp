/*
 * Holds a fixed table of the state's top-level fields and their shapes, and uses it to judge
 * dotted paths before any state exists. CheckStatePath works from the table alone, while
 * StateValue walks an actual state and never looks at the table. A path can therefore pass the
 * check and still find nothing, for example when a list is shorter than the index. Both read list
 * indexes through ParseIndex, so they agree on what an index looks like. StateValueMatches then
 * compares the value found with the expected one.
 */
#include "app/console/StatePaths.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace app::console {

namespace {

// The shape decides what may follow the field's name: nothing after a Scalar, an index or "length"
// after a List or Table, a member name after a Record. Only a Table's elements have members of
// their own.
enum class Shape { Scalar, List, Table, Record };

struct Field {
  const char* name;
  Shape shape;
  std::vector<std::string> members;  // Table: each element's; Record: its own
  size_t fixedLength = 0;            // List with a known length (levelData)
};

// Built on the first call and never changed, so the pointers FindField returns stay valid. A field
// or member not entered here is refused by CheckStatePath even if the state holds it, and the
// order here is the order StateFields returns.
const std::vector<Field>& Fields() {
  static const std::vector<Field> fields = {
      {"frame", Shape::Scalar, {}},
      {"menu", Shape::Scalar, {}},
      {"canvases", Shape::List, {}},
      {"result", Shape::Scalar, {}},
      {"gameLevel", Shape::Scalar, {}},
      {"levelData", Shape::List, {}, 88},
      {"soundOn", Shape::Scalar, {}},
      {"musicMuted", Shape::Scalar, {}},
      {"soundMuted", Shape::Scalar, {}},
      {"timeAmount", Shape::Scalar, {}},
      {"isEnableTouch", Shape::Scalar, {}},
      {"isLockClick", Shape::Scalar, {}},
      {"enemyCount", Shape::Scalar, {}},
      {"singleLevel", Shape::Scalar, {}},
      {"watching", Shape::Scalar, {}},
      {"levelStats", Shape::Table, {"attempts", "bestLeft", "kept"}},
      {"stageStats", Shape::List, {}, 88},
      {"dailyCleared", Shape::Scalar, {}},
      {"targets", Shape::Table, {"name", "kind", "x", "z", "group", "active"}},
      {"arrow", Shape::Record, {"active", "moving", "x", "y", "z"}},
      {"ghost", Shape::Record, {"clock", "x", "z"}},
      {"plan", Shape::Record, {"points", "strength"}},
      {"buttons", Shape::List, {}},
      {"texts", Shape::Record, {"txt_level", "txt_timeAmount", "txt_starNum", "txt_replay"}},
      {"timeWarning", Shape::Scalar, {}},
      {"stageFocus", Shape::Scalar, {}},
      {"settings",
       Shape::Record,
       {"musicVolume", "soundVolume", "fullScreen", "reduceMotion", "colourBlindLook"}},
      {"coach", Shape::Record, {"shown", "seen"}},
      {"howToPlay", Shape::Table, {"name", "text"}},
      {"card", Shape::Record, {"level", "note"}},
      {"music", Shape::Scalar, {}},
      {"sounds", Shape::List, {}},
      {"editor",
       Shape::Record,
       {"level", "targets", "chosen", "code", "canUndo", "canRedo", "proving", "published",
        "status", "name", "kind", "dragOver", "tooClose"}},
      {"myLevels", Shape::Table, {"id", "targets", "published", "cleared"}},
      {"myLevelNames", Shape::List, {}},
      {"myLevelsMessage", Shape::Scalar, {}},
      {"clipboard", Shape::Scalar, {}},
      {"fade", Shape::Scalar, {}},
      {"quit", Shape::Scalar, {}},
      {"online",
       Shape::Record,
       {"available", "server", "account", "name", "queued", "inFlight", "status", "linkCode",
        "message"}},
      {"hub", Shape::Table, {"id", "name", "author", "plays", "clears", "likes", "liked"}},
      {"hubList", Shape::Scalar, {}},
      {"hubMessage", Shape::Scalar, {}},
      {"board", Shape::Record, {"players", "rank", "best", "top"}},
      {"myLevelsOnline", Shape::Table, {"id", "line", "refused"}},
  };
  return fields;
}

const Field* FindField(const std::string& name) {
  for (const Field& f : Fields()) {
    if (name == f.name) return &f;
  }
  return nullptr;
}

// Each index has one spelling: "0" and "5" pass, while "05", "-1", "5x" and anything over six
// characters are refused. `out` may be written even when the answer is false, as for "05".
bool ParseIndex(const std::string& s, size_t& out) {
  if (s.empty() || s.size() > 6) return false;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && ptr == s.data() + s.size() && (s.size() == 1 || s[0] != '0');
}

std::string Join(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

}  // namespace

const std::vector<std::string>& StateFields() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const Field& f : Fields()) out.push_back(f.name);
    return out;
  }();
  return names;
}

// Accepts or refuses without a state at hand. "targets.3.x" passes: a Table, an index, then one of
// its members. "arrow.x.y" is refused, since a Record's members have no parts.
std::string CheckStatePath(const std::vector<std::string>& parts) {
  if (parts.empty() || parts[0].empty()) return "an empty state path";
  const Field* field = FindField(parts[0]);
  if (!field) return "the state has no field \"" + parts[0] + "\"";
  // `at` is the part under inspection, and `more` captures it by reference, so it follows the step
  // past the index below. A field name alone is complete for every shape.
  size_t at = 1;
  auto more = [&] { return at < parts.size(); };
  if (!more()) return {};
  const std::string& next = parts[at];
  if (field->shape == Shape::Scalar) return "\"" + parts[0] + "\" has no parts";
  if (field->shape == Shape::Record) {
    if (std::find(field->members.begin(), field->members.end(), next) == field->members.end()) {
      return "\"" + parts[0] + "\" has no part \"" + next + "\" (it has " + Join(field->members) +
             ")";
    }
    return parts.size() > 2 ? "\"" + parts[0] + "." + next + "\" has no parts" : std::string();
  }
  // A list: an index or its length.
  if (next == "length") {
    return parts.size() > 2 ? "\"length\" has no parts" : std::string();
  }
  size_t index = 0;
  if (!ParseIndex(next, index)) {
    return "\"" + parts[0] + "\" is a list: \"" + next + "\" is neither an index nor \"length\"";
  }
  // Only lists with a known length can be checked here: "levelData.87" passes and "levelData.88"
  // is refused. Zero means the length is unknown, and the index is left to StateValue.
  if (field->fixedLength && index >= field->fixedLength) {
    return "\"" + parts[0] + "\" has " + std::to_string(field->fixedLength) +
           " elements, numbered from 0: no element " + next;
  }
  ++at;
  if (!more()) return {};
  if (field->shape != Shape::Table) return "the elements of \"" + parts[0] + "\" have no parts";
  const std::string& member = parts[at];
  if (std::find(field->members.begin(), field->members.end(), member) == field->members.end()) {
    return "an element of \"" + parts[0] + "\" has no part \"" + member + "\" (it has " +
           Join(field->members) + ")";
  }
  return parts.size() > 3 ? "\"" + member + "\" has no parts" : std::string();
}

// Moves a pointer down the state one part at a time and copies only the value it ends on. Without
// parts that is the whole state.
std::optional<Json> StateValue(const Json& state, const std::vector<std::string>& parts) {
  const Json* at = &state;
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string& p = parts[i];
    if (at->is_object()) {
      auto it = at->find(p);
      if (it == at->end()) return std::nullopt;
      at = &*it;
    } else if (at->is_array()) {
      // Ends the walk at once, so parts after "length" would be ignored here; CheckStatePath
      // refuses such paths beforehand. In an object "length" is looked up like any other key.
      if (p == "length") return Json(at->size());
      size_t index = 0;
      if (!ParseIndex(p, index) || index >= at->size()) return std::nullopt;
      at = &(*at)[index];
    } else {
      return std::nullopt;
    }
  }
  return *at;
}

bool StateValueMatches(const Json& found, const Json& expected) {
  if (found.is_number() && expected.is_number()) {
    double a = found.get<double>(), b = expected.get<double>();
    // The floor of 1.0 makes the tolerance absolute for small numbers, where a purely relative one
    // would shrink to nothing: 0 matches 0.00005. For larger ones it grows: near 2000 it is about
    // 0.2, so 2000 matches 2000.1.
    return std::fabs(a - b) <= 1e-4 * std::max({1.0, std::fabs(a), std::fabs(b)});
  }
  if (found.is_array() && expected.is_array()) {
    if (found.size() != expected.size()) return false;
    for (size_t i = 0; i < found.size(); ++i) {
      if (!StateValueMatches(found[i], expected[i])) return false;
    }
    return true;
  }
  if (found.is_object() && expected.is_object()) {
    if (found.size() != expected.size()) return false;
    // With equal sizes, finding each key of one object in the other proves the key sets are the
    // same. The order of the keys does not count.
    for (auto it = found.begin(); it != found.end(); ++it) {
      auto other = expected.find(it.key());
      if (other == expected.end() || !StateValueMatches(*it, *other)) return false;
    }
    return true;
  }
  // Reached by texts, booleans, null and values of different kinds, and compared exactly: the
  // number 5 does not match the text "5".
  return found == expected;
}

}  // namespace app::console
