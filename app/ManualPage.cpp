#include "app/ManualPage.h"

#include <sstream>

#include "app/OptionTable.h"

namespace app {

namespace {

// roff takes "-" as a hyphen and a leading "." or "'" as a request: every minus is escaped,
// and a paragraph never starts a line with either.
std::string RoffText(std::string_view text) {
  std::string out;
  if (!text.empty() && (text.front() == '.' || text.front() == '\'')) out += "\\&";
  for (char c : text) {
    if (c == '-') {
      out += "\\-";
    } else if (c == '\\') {
      out += "\\e";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

std::string ManualOptions() {
  std::string out;
  for (const OptionInfo& option : OptionTable()) {
    out += ".TP\n";
    // The name in bold, its values in italics or its other spelling in bold.
    std::string name = RoffText(option.name);
    if (option.valueCount > 0) {
      out += ".BI " + name + " \" " + option.values + "\"\n";
    } else if (option.alias) {
      out += ".BR " + name + " \", \" " + RoffText(option.alias) + "\n";
    } else {
      out += ".B " + name + "\n";
    }
    out += RoffText(option.description) + "\n";
  }
  return out;
}

std::string ManualKeys() {
  std::string out;
  for (const KeyInfo& key : KeyTable()) {
    out += ".TP\n.B " + RoffText(key.key) + "\n" + RoffText(key.description) + "\n";
  }
  return out;
}

std::string FillManualPage(const std::string& page) {
  std::istringstream in(page);
  std::string out;
  bool options = false;
  bool keys = false;
  for (std::string line; std::getline(in, line);) {
    if (line == kManualOptionsMarker) {
      out += ManualOptions();
      options = true;
    } else if (line == kManualKeysMarker) {
      out += ManualKeys();
      keys = true;
    } else {
      out += line + "\n";
    }
  }
  return options && keys ? out : std::string();
}

}  // namespace app
