/*
 * Writes test files under a temporary folder and reads files back as raw bytes.
 */
#pragma once
// A fresh folder for one test, removed afterwards, with a way to fill it.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace engine::test {

class TempFolder : public testing_support::TempDir {
 public:
  std::filesystem::path Write(const std::string& relative,
                              const std::vector<uint8_t>& bytes) const {
    auto file = path() / relative;
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before its path is returned. An existing file is replaced whole.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return file;
  }
  std::filesystem::path Write(const std::string& relative, const std::string& text) const {
    return Write(relative, std::vector<uint8_t>(text.begin(), text.end()));
  }
};

inline std::vector<uint8_t> ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // A file that cannot be opened gives an empty vector.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace engine::test
