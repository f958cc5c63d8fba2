#pragma once
// What a writer killed in the middle of a crash-safe write leaves behind: its temporary file
// (TemporaryNameFor's "<name>.tmp.<process>.<thread>" or ".new.<process>.<thread>"), never
// renamed into place. The file it was to replace is whole, so the leftover holds nothing kept;
// it is only removed while the data directory's lock is held, when no other writer is alive.
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// Whether `fileName` (a name, no folders) is one of those temporary names.
bool IsLeftoverWriteName(const std::string& fileName);

struct LeftoverSweep {
  int removed = 0;
  std::vector<std::string> errors;  // each names the file or folder and why
};

// Removes the leftover temporary files in `dir` and the folders right inside it (links are
// neither followed nor removed).
LeftoverSweep RemoveLeftoverWrites(const std::filesystem::path& dir);

}  // namespace engine
