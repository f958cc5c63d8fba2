#include "engine/storage/DataDirectory.h"

#include <cstdlib>

namespace engine {

DataDirectoryChoice DefaultDataDirectory(const std::string& appName) {
  DataDirectoryChoice c;
  // A relative XDG_DATA_HOME is invalid by the base-directory rules and is ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
    c.path = std::filesystem::path(xdg) / appName;
    return c;
  }
  if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
    c.path = std::filesystem::path(home) / ".local" / "share" / appName;
    return c;
  }
  c.error = "neither XDG_DATA_HOME nor HOME names an absolute directory; use --data-dir";
  return c;
}

}  // namespace engine
