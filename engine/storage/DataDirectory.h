#pragma once
// Where the game keeps its files: $XDG_DATA_HOME/flightline, else ~/.local/share/flightline.
#include <filesystem>
#include <string>

namespace engine {

struct DataDirectoryChoice {
  std::filesystem::path path;
  std::string error;  // set when the environment names no usable home
};

// The default data directory of application `appName`, from the environment.
DataDirectoryChoice DefaultDataDirectory(const std::string& appName);

}  // namespace engine
