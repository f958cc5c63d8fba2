#pragma once
// Finds shaders by name in a folder of .glsl files (see Shader.h for the file format). The
// folder is listed once, so a name can only ever reach a file that is really there: nothing
// from outside is joined into a path.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Shader.h"

namespace engine {

class ShaderLibrary {
 public:
  explicit ShaderLibrary(std::string directory);

  // The game's shaders: the assets/shaders folder beside the build.
  static ShaderLibrary& Default();
  // The game's shader of that name: Default().Find(name).
  static std::shared_ptr<Shader> Get(std::string_view name) { return Default().Find(name); }

  // The shader of that name, compiled on first use and kept. A missing name or a broken
  // source logs an error naming the shader, once, and returns nullptr.
  std::shared_ptr<Shader> Find(std::string_view name);
  // Every shader name in the folder, sorted.
  std::vector<std::string> Names();
  const std::string& directory() const { return directory_; }

 private:
  void Scan();
  bool ReadFile(const std::string& path, std::string& text) const;
  // Replaces `#include "Name"` lines with that shader file's text.
  bool ResolveIncludes(const std::string& name, std::string& text, int depth, std::string& error);
  std::string directory_;
  std::mutex mutex_;  // scenes on several threads look shaders up
  bool scanned_ = false;
  std::map<std::string, std::string, std::less<>> files_;  // name -> path
  std::map<std::string, std::shared_ptr<Shader>, std::less<>> loaded_;
};

}  // namespace engine
