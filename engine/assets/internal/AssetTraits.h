#pragma once
// How a type of asset is made from its file. A type T that resources can load specialises
// AssetTraits<T> with the file extensions it is found under and a Decode step:
//
//   template <> struct AssetTraits<MyThing> {
//     static constexpr std::array<std::string_view, 1> kExtensions{".thing"};
//     static std::shared_ptr<MyThing> Decode(AssetFile& file, std::string& error);
//   };
//
// Decode runs on the loader thread for asynchronous requests, so it touches nothing but its
// arguments. It returns empty with a reason in `error` for a corrupt file.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Reads an asset's bytes again (a clip that released its samples loads them from here).
using AssetReader = std::function<bool(std::vector<uint8_t>& bytes, std::string& error)>;

struct AssetFile {
  std::string name;    // the last part of its path, without the extension
  std::string origin;  // the file, or bundle and entry, it came from: used in messages
  std::vector<uint8_t> bytes;
  AssetReader reader;
};

template <typename T>
struct AssetTraits;

// A file taken as it is: text, JSON, any data the game parses itself.
struct TextAsset {
  std::string name;
  std::string text;
  std::vector<uint8_t> bytes() const { return {text.begin(), text.end()}; }
};

template <>
struct AssetTraits<TextAsset> {
  static constexpr std::array<std::string_view, 2> kExtensions{".json", ".txt"};
  static std::shared_ptr<TextAsset> Decode(AssetFile& file, std::string&) {
    return std::make_shared<TextAsset>(
        TextAsset{file.name, std::string(file.bytes.begin(), file.bytes.end())});
  }
};

}  // namespace engine
