#pragma once
// A shader: a named GLSL ES 3.00 program. Sources live under assets/shaders, one file per
// shader, "<name>.glsl" (the name keeps its folders: "Custom/Glitchy Footage Shader" is
// assets/shaders/Custom/Glitchy Footage Shader.glsl). One file holds both stages: the loader
// prepends "#version 300 es", "#define VERTEX" or "#define FRAGMENT" and a default precision,
// so a file writes `#ifdef VERTEX ... #endif` and `#ifdef FRAGMENT ... #endif`; line numbers in
// driver messages are the file's own.
//
// Uniforms take their values from the material's properties of the same names. One the
// material does not set is zero, or the default a line `#pragma property NAME x [y z w]` in
// the file gives it (GLSL ES has no uniform initialisers). Files found through ShaderLibrary
// may `#include "Other/Name"` another shader file of the library.
//
// A shader that does not compile or link names itself and prints the driver's log; the game
// goes on without it (ShaderLibrary::Get returns nullptr, and draws through it are skipped).
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/internal/GraphicsDevice.h"

namespace engine {

class Shader {
 public:
  Shader(std::string name, std::string source);
  ~Shader();
  Shader(const Shader&) = delete;
  Shader& operator=(const Shader&) = delete;

  // From source text. On a real device it is compiled at once: on failure the error is
  // logged and nullptr returned.
  static std::shared_ptr<Shader> FromSource(std::string name, std::string source);

  const std::string& name() const { return name_; }
  const std::string& source() const { return source_; }
  // Defaults from `#pragma property` lines, in file order.
  const std::vector<std::pair<std::string, Vec4>>& defaults() const { return defaults_; }
  // The default for a uniform the material does not set (zero when none is declared).
  Vec4 DefaultFor(std::string_view uniform) const;
  // The full text handed to the driver for each stage.
  std::string VertexSource() const;
  std::string FragmentSource() const;

  // Compiles on the current device if it has not been (no-op on the null device). False and
  // logged, once, when the shader is broken.
  bool Prepare() const;
  // A compile or link failed; draws with this shader are skipped.
  bool broken() const { return broken_; }
  const std::string& error() const { return error_; }

  mutable GpuSlot gpu;  // kept by the device

 private:
  std::string name_;
  std::string source_;
  std::vector<std::pair<std::string, Vec4>> defaults_;
  mutable bool broken_ = false;
  mutable std::string error_;
};

}  // namespace engine
