// Writes the game's sound effects and music into an asset folder, at the resource paths the
// sound manager loads: SoundManager/Sounds/<name>.wav and SoundManager/Music/<name>.wav.
//   flightline_synth --out DIR [--report]
#include <chrono>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tools/synth/Catalogue.h"
#include "tools/synth/Wav.h"

int main(int argc, char** argv) {
  std::string out;
  bool report = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else if (arg == "--report") {
      report = true;
    } else {
      std::cerr << "usage: flightline_synth --out DIR [--report]\n";
      return 2;
    }
  }
  if (out.empty()) {
    std::cerr << "usage: flightline_synth --out DIR [--report]\n";
    return 2;
  }

  // One thread a file: the music loops take the longest and render side by side.
  const auto& assets = synth::Catalogue();
  std::vector<std::string> errors(assets.size()), reports(assets.size());
  std::vector<std::thread> workers;
  for (size_t i = 0; i < assets.size(); ++i) {
    workers.emplace_back([&, i] {
      try {
        auto started = std::chrono::steady_clock::now();
        std::filesystem::path path = std::filesystem::path(out) / assets[i].path;
        std::filesystem::create_directories(path.parent_path());
        std::ostringstream text;
        synth::Audio audio = assets[i].render(report ? &text : nullptr);
        if (!synth::WriteWav(path.string(), audio, &errors[i])) return;
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now() - started)
                      .count();
        text << assets[i].path << ": " << audio.frames() << " frames, " << ms << " ms\n";
        reports[i] = text.str();
      } catch (const std::exception& e) {
        errors[i] = assets[i].path + ": " + e.what();
      }
    });
  }
  for (auto& w : workers) w.join();
  int status = 0;
  for (size_t i = 0; i < assets.size(); ++i) {
    if (report) std::cout << reports[i];
    if (!errors[i].empty()) {
      std::cerr << "flightline_synth: " << errors[i] << "\n";
      status = 1;
    }
  }
  return status;
}
