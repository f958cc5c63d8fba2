#pragma once
// Every file the synthesiser writes: its path under the asset folder and how it is made.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tools/synth/Wav.h"

namespace synth {

struct Asset {
  std::string name;  // the sound name the game plays
  std::string path;  // relative to the asset folder
  bool isMusic;      // music loops; effects play once
  std::function<Audio(std::ostream* report)> render;
};

const std::vector<Asset>& Catalogue();

}  // namespace synth
