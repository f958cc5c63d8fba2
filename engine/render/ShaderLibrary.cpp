#include "engine/render/ShaderLibrary.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/assets/AssetFolder.h"
#include "engine/log/Log.h"

namespace engine {

namespace fs = std::filesystem;

ShaderLibrary::ShaderLibrary(std::string directory) : directory_(std::move(directory)) {}

ShaderLibrary& ShaderLibrary::Default() {
  // Lives for the whole run: shaders are shared by every scene.
  static ShaderLibrary* library = new ShaderLibrary((AssetFolder() / "shaders").string());
  return *library;
}

void ShaderLibrary::Scan() {
  scanned_ = true;
  files_.clear();
  std::error_code ec;
  fs::path root(directory_);
  if (!fs::is_directory(root, ec)) {
    log::Error("the shader folder \"{}\" does not exist", directory_);
    return;
  }
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::end(it);
       it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->path().extension() != ".glsl") continue;
    // The entry's path is the root's joined with its own, so its name is that tail: no lookup
    // of every folder on the way (fs::relative resolves both paths on the disk).
    fs::path relative = it->path().lexically_relative(root).replace_extension();
    if (relative.empty()) continue;
    files_[relative.generic_string()] = it->path().string();
  }
}

bool ShaderLibrary::ReadFile(const std::string& path, std::string& text) const {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return !in.bad();
}

// Expands includes depth first and replaces the text only on success. Find starts at depth 0 and
// an include met at depth 8 fails, which also ends a file that includes itself.
bool ShaderLibrary::ResolveIncludes(const std::string& name, std::string& text, int depth,
                                    std::string& error) {
  if (text.find("#include") == std::string::npos) return true;
  std::istringstream lines(text);
  std::string out, line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line.compare(at, 8, "#include") != 0) {
      out += line + "\n";
      continue;
    }
    // Takes what lies between the first and last quote. With one quote or none the name stays
    // empty and is reported as an include that cannot be found.
    size_t open = line.find('"', at), close = line.rfind('"');
    std::string other = open != std::string::npos && close > open
                            ? line.substr(open + 1, close - open - 1)
                            : std::string();
    auto file = files_.find(other);
    std::string included;
    if (other.empty() || file == files_.end() || !ReadFile(file->second, included)) {
      error = "shader \"" + name + "\", line " + std::to_string(number) + ": cannot include \"" +
              other + "\" (no such shader file)";
      return false;
    }
    if (depth >= 8 || !ResolveIncludes(other, included, depth + 1, error)) {
      // Only the innermost call finds the error empty, so the message names the file where the
      // limit was reached.
      if (error.empty()) error = "shader \"" + name + "\": includes nest too deep";
      return false;
    }
    // Keep the driver's line numbers those of this file after the included text.
    out += included + "\n#line " + std::to_string(number + 1) + "\n";
  }
  text = out;
  return true;
}

std::vector<std::string> ShaderLibrary::Names() {
  std::lock_guard lock(mutex_);
  if (!scanned_) Scan();
  std::vector<std::string> names;
  // The map is ordered by key, so the names come out sorted.
  for (auto& [name, path] : files_) names.push_back(name);
  return names;
}

std::shared_ptr<Shader> ShaderLibrary::Find(std::string_view name) {
  std::lock_guard lock(mutex_);
  if (auto it = loaded_.find(name); it != loaded_.end()) {
    // A kept shader is prepared again here because the device may have changed since it was
    // loaded.
    if (it->second && !it->second->Prepare()) return nullptr;
    return it->second;
  }
  if (!scanned_) Scan();
  auto file = files_.find(name);
  if (file == files_.end()) {
    Scan();  // a file added since the last look
    file = files_.find(name);
  }
  if (file == files_.end()) {
    // Remembered as missing, so a name looked up every frame is reported once.
    loaded_.emplace(std::string(name), nullptr);
    log::Error("shader \"{}\" not found: no \"{}.glsl\" in \"{}\"", name, name, directory_);
    return nullptr;
  }
  std::string text, error;
  if (!ReadFile(file->second, text)) {
    loaded_.emplace(std::string(name), nullptr);
    log::Error("shader \"{}\": cannot read \"{}\"", name, file->second);
    return nullptr;
  }
  if (!ResolveIncludes(std::string(name), text, 0, error)) {
    loaded_.emplace(std::string(name), nullptr);
    log::Error("{}", error);
    return nullptr;
  }
  auto shader = std::make_shared<Shader>(std::string(name), std::move(text));
  // A broken shader is remembered too, so it is reported once and not compiled every call.
  loaded_.emplace(std::string(name), shader);
  if (!shader->Prepare()) return nullptr;
  return shader;
}

}  // namespace engine
