/*
 * Holds a shader's source, builds the text of each stage from it and compiles it on demand through
 * Prepare. The property defaults are parsed once, on construction. Compile state is mutable, so
 * even a const shader can be prepared.
 */
#include "engine/render/Shader.h"

#include <sstream>

#include "engine/log/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/ShaderLibrary.h"

namespace engine {

namespace {

// GLSL ES wants #version ahead of everything else, so the source must not bring its own.
std::string Stage(const char* define, const std::string& source) {
  // `#line 1` makes the driver count from the file's first line.
  return std::string("#version 300 es\n#define ") + define +
         "\nprecision highp float;\nprecision highp int;\n#line 1\n" + source;
}

}  // namespace

Shader::Shader(std::string name, std::string source)
    : name_(std::move(name)), source_(std::move(source)) {
  std::istringstream lines(source_);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string pragma, property, uniform;
    words >> pragma >> property >> uniform;
    if (pragma != "#pragma" || property != "property" || uniform.empty()) continue;
    Vec4 v(0.0f);
    for (int i = 0; i < 4 && (words >> v[i]); ++i) {
    }
    defaults_.emplace_back(uniform, v);
  }
}

Vec4 Shader::DefaultFor(std::string_view uniform) const {
  // If a name is declared twice, the first line wins.
  for (auto& [name, value] : defaults_) {
    if (name == uniform) return value;
  }
  return Vec4(0.0f);
}

Shader::~Shader() { Graphics::Release(gpu, GpuKind::Program); }

std::shared_ptr<Shader> Shader::FromSource(std::string name, std::string source) {
  auto shader = std::make_shared<Shader>(std::move(name), std::move(source));
  if (!shader->Prepare()) return nullptr;
  return shader;
}

std::string Shader::VertexSource() const { return Stage("VERTEX", source_); }
std::string Shader::FragmentSource() const { return Stage("FRAGMENT", source_); }

bool Shader::Prepare() const {
  if (broken_) return false;
  GraphicsDevice& device = Graphics::Device();
  // An id counts only for the device that made it; after a change of device the serial differs and
  // the shader is prepared again.
  if (gpu.device == device.serial() && gpu.id != 0) return true;
  std::string error;
  if (device.PrepareShader(*this, error)) return true;
  broken_ = true;
  error_ = error;
  log::Error("{}", error_);
  return false;
}

}  // namespace engine
