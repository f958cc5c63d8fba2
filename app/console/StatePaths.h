#pragma once
// The shape of the game's state as `state` prints it, for `expect PATH VALUE`: which dotted
// paths exist, the value at one, and when a found value counts as the expected one.
#include <optional>
#include <string>
#include <vector>

#include "app/console/Script.h"

namespace app::console {

// Empty when `parts` name a value of the state (a field, an element "levelData.5", a member
// "arrow.x", or "length" of a list); otherwise what is wrong with the path.
std::string CheckStatePath(const std::vector<std::string>& parts);

// The value at `parts` in `state`; nothing when the state has no such element (a list index
// past its end).
std::optional<Json> StateValue(const Json& state, const std::vector<std::string>& parts);

// Equal values, numbers within a relative 1e-4 (the state's floats are rounded for reading),
// lists and objects element by element.
bool StateValueMatches(const Json& found, const Json& expected);

// The top-level fields of the state, in the order `state` prints them.
const std::vector<std::string>& StateFields();

}  // namespace app::console
