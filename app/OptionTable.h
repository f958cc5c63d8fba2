#pragma once
// The program's options and keys, in one table: the command line's parser, --help and the
// manual page are all made from it, so they cannot say different things.
#include <span>
#include <string_view>

namespace app {

struct OptionInfo {
  const char* name;         // "--frames"
  const char* alias;        // another spelling ("-h"), or nullptr
  const char* values;       // what follows, as the help shows it ("N", "DATE N"); "" for a switch
  int valueCount;           // 0, 1 or 2 values after the option
  const char* needs[2];     // what each value is, for "--frames needs a number of frames"
  const char* description;  // one paragraph, plain text
};

struct KeyInfo {
  const char* key;  // "Escape"
  const char* description;
};

std::span<const OptionInfo> OptionTable();
std::span<const KeyInfo> KeyTable();
// The option called `name` (its name or its alias), or nullptr.
const OptionInfo* FindOption(std::string_view name);

}  // namespace app
