/*
 * Keeps a material's named values in a list searched by name, one entry to a name. Setters go
 * through Slot, which finds or appends the entry and sets its kind; getters go through Find and
 * give the fallback (a texture: nullptr) when the name or kind does not match. BatchesWith
 * compares two such lists whatever their order.
 */
#include "engine/render/Material.h"

#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
bool IsInstanceColor(std::string_view name) { return name == "_BaseColor" || name == "_GlowColor"; }
}  // namespace

Material::Material(std::shared_ptr<Shader> s) : shader(std::move(s)) {}

// Setting a name again with another kind retypes its entry in place, so its position in the list
// stays. Use the returned reference at once: the next new property may move the vector's storage.
Material::Property& Material::Slot(std::string_view property, Kind kind) {
  for (Property& p : properties_) {
    if (p.name == property) {
      p.kind = kind;
      // Otherwise the entry would keep the old texture alive and stop BatchesWith from matching an
      // equal material.
      if (kind != Kind::Texture) p.texture.reset();
      return p;
    }
  }
  properties_.push_back({std::string(property), kind, Vec4(0.0f), nullptr});
  return properties_.back();
}

void Material::SetFloat(std::string_view property, float value) {
  Slot(property, Kind::Float).value = Vec4(value, 0, 0, 0);
}
void Material::SetColor(std::string_view property, Color value) {
  Slot(property, Kind::Color).value = value.ToVec4();
}
void Material::SetVector(std::string_view property, Vec4 value) {
  Slot(property, Kind::Vector).value = value;
}
void Material::SetTexture(std::string_view property, std::shared_ptr<engine::Texture> texture) {
  Slot(property, Kind::Texture).texture = std::move(texture);
}

const Material::Property* Material::Find(std::string_view property) const {
  for (const Property& p : properties_) {
    if (p.name == property) return &p;
  }
  return nullptr;
}

bool Material::HasProperty(std::string_view property) const { return Find(property) != nullptr; }

float Material::GetFloat(std::string_view property, float fallback) const {
  const Property* p = Find(property);
  return p && p->kind == Kind::Float ? p->value.x : fallback;
}
Color Material::GetColor(std::string_view property, Color fallback) const {
  const Property* p = Find(property);
  return p && p->kind == Kind::Color ? Color::FromVec4(p->value) : fallback;
}
Vec4 Material::GetVector(std::string_view property, Vec4 fallback) const {
  const Property* p = Find(property);
  // A colour can be read as a vector, but GetColor on a vector gives its fallback.
  return p && (p->kind == Kind::Vector || p->kind == Kind::Color) ? p->value : fallback;
}
std::shared_ptr<engine::Texture> Material::GetTexture(std::string_view property) const {
  const Property* p = Find(property);
  return p && p->kind == Kind::Texture ? p->texture : nullptr;
}

bool Material::BatchesWith(const Material& other) const {
  if (this == &other) return true;
  if (shader != other.shader || blend != other.blend) return false;
  auto covered = [](const Material& a, const Material& b) {
    for (const Property& p : a.properties_) {
      if (IsInstanceColor(p.name)) continue;
      const Property* q = b.Find(p.name);
      // Textures are compared by pointer, so two with equal pixels still differ.
      if (!q || q->kind != p.kind || q->value != p.value || q->texture != p.texture) return false;
    }
    return true;
  };
  // Both ways, because one pass misses what only the other material has: {_Texture} is covered by
  // {_Texture, _Tint}, but not the reverse.
  return covered(*this, other) && covered(other, *this);
}

}  // namespace engine
