/*
 * Checks and slices '/'-separated asset paths as plain text, without touching the disk. The views
 * returned point into the caller's string, which must outlive them.
 */
#include "engine/assets/internal/AssetPath.h"

namespace engine {

bool IsSafeAssetPath(std::string_view path) {
  if (path.empty() || path.size() > 1024 || path.front() == '/') return false;
  size_t start = 0;
  // The <= gives a trailing slash one more round: "ui/" reaches start 3, where the empty part
  // refuses it.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    for (char c : part) {
      if (c == '\\' || c == '\0') return false;
    }
    start = end + 1;
  }
  return true;
}

std::string_view Extension(std::string_view path) {
  size_t slash = path.rfind('/');
  size_t dot = path.rfind('.');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
  if (dot == (slash == std::string_view::npos ? 0 : slash + 1)) return {};  // ".hidden"
  return path.substr(dot);
}

std::string_view WithoutExtension(std::string_view path) {
  return path.substr(0, path.size() - Extension(path).size());
}

// The extension goes first, then the folders: "ui/logo.png" becomes "ui/logo", then "logo".
std::string_view Stem(std::string_view path) {
  std::string_view p = WithoutExtension(path);
  size_t slash = p.rfind('/');
  return slash == std::string_view::npos ? p : p.substr(slash + 1);
}

}  // namespace engine
