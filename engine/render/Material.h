#pragma once
// A material: a shader and named values handed to it as uniforms of the same names (floats,
// colours and vectors, textures), plus how it blends. The engine's shaders read "_BaseColor" (the
// base colour), "_GlowColor" (light of its own, the glow that bloom spreads) and
// "_Texture". A material with no usable shader draws nothing.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/internal/GraphicsDevice.h"

namespace engine {

class Shader;
class Texture;

class Material {
 public:
  enum class Kind { Float, Color, Vector, Texture };
  struct Property {
    std::string name;
    Kind kind = Kind::Float;
    Vec4 value{0.0f};  // a float in x
    std::shared_ptr<engine::Texture> texture;
  };

  explicit Material(std::shared_ptr<Shader> shader = nullptr);
  // A copy has the same shader and its own copies of the values.
  Material(const Material&) = default;
  Material& operator=(const Material&) = default;

  std::shared_ptr<Shader> shader;
  BlendMode blend = BlendMode::Opaque;
  std::string name;
  bool transient = false;  // made at run time: hidden from listings and never saved

  void SetFloat(std::string_view property, float value);
  void SetColor(std::string_view property, Color value);
  void SetVector(std::string_view property, Vec4 value);
  void SetTexture(std::string_view property, std::shared_ptr<engine::Texture> texture);
  // The value, or `fallback` when the material has no property of that name and kind.
  float GetFloat(std::string_view property, float fallback = 0.0f) const;
  Color GetColor(std::string_view property, Color fallback = Color::White()) const;
  Vec4 GetVector(std::string_view property, Vec4 fallback = Vec4(0.0f)) const;
  std::shared_ptr<engine::Texture> GetTexture(std::string_view property) const;
  bool HasProperty(std::string_view property) const;
  const Property* Find(std::string_view property) const;
  // In the order they were first set.
  const std::vector<Property>& properties() const { return properties_; }

  // "_BaseColor", white when unset.
  Color color() const { return GetColor("_BaseColor", Color::White()); }
  void SetColor(Color c) { SetColor("_BaseColor", c); }
  // "_GlowColor", black when unset.
  Color emissionColor() const { return GetColor("_GlowColor", Color::Black()); }
  void SetEmissionColor(Color c) { SetColor("_GlowColor", c); }

  // Same shader, blend and values apart from "_BaseColor" and "_GlowColor": such materials
  // are drawn together in one instanced call, each instance with its own colours.
  bool BatchesWith(const Material& other) const;

 private:
  Property& Slot(std::string_view property, Kind kind);
  std::vector<Property> properties_;
};

}  // namespace engine
