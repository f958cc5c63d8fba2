#pragma once
// Names of resources and bundle entries. A name is a relative path with '/' between its parts;
// one that could reach outside its folder (absolute, "..", "." or empty parts, backslashes,
// NUL) is refused, since bundle names come from files we did not write ourselves.
#include <string>
#include <string_view>

namespace engine {

bool IsSafeAssetPath(std::string_view path);
// "Sounds/buttonClick.wav" -> "Sounds/buttonClick"
std::string_view WithoutExtension(std::string_view path);
// "Sounds/buttonClick.wav" -> "buttonClick"
std::string_view Stem(std::string_view path);
// "Sounds/buttonClick.wav" -> ".wav"; "" without one
std::string_view Extension(std::string_view path);

}  // namespace engine
