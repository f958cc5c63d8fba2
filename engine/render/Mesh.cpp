/*
 * Generates the cube, sphere and quad in code and hands out one shared copy of each. Cube and quad
 * are built from flat four-corner faces, the sphere from a grid of rings and segments whose
 * triangles are then turned to the same winding. The shared shapes are built on first request and
 * live in function statics, so changing one changes it for every user.
 */
#include "engine/render/Mesh.h"

#include <cmath>

#include "engine/render/Graphics.h"

namespace engine {

namespace {

// One flat face: the corners a, b, c, d go clockwise seen from outside (along -normal).
void AddFace(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal) {
  uint32_t base = static_cast<uint32_t>(m.vertices.size());
  m.vertices.push_back({a, normal, {0, 0}, {}});
  m.vertices.push_back({b, normal, {0, 1}, {}});
  m.vertices.push_back({c, normal, {1, 1}, {}});
  m.vertices.push_back({d, normal, {1, 0}, {}});
  // Corners are not shared between faces, which keeps normals flat at the edges. The second face
  // of a cube has base 4 and adds 4, 5, 6 and 4, 6, 7.
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

}  // namespace

Mesh::~Mesh() { Graphics::Release(gpu, GpuKind::Mesh); }

Mesh Mesh::MakeCube() {
  Mesh m;
  const float h = 0.5f;
  // Seen from outside, each face's corners run bottom-left, top-left, top-right, bottom-right.
  AddFace(m, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1});  // front (-z)
  AddFace(m, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, {0, 0, 1});       // back (+z)
  AddFace(m, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-1, 0, 0});  // left
  AddFace(m, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});       // right
  AddFace(m, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});       // top
  AddFace(m, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0});  // bottom
  return m;
}

Mesh Mesh::MakeSphere(int segments, int rings) {
  Mesh m;
  segments = std::max(3, segments);
  rings = std::max(2, rings);
  for (int r = 0; r <= rings; ++r) {
    float v = static_cast<float>(r) / rings;
    float theta = v * kPi;  // from the bottom pole up
    // The loop includes s == segments: the last column repeats the first one's positions but with
    // u = 1, so the texture does not run backwards across the seam. 24 segments and 16 rings give
    // 25 * 17 = 425 vertices.
    for (int s = 0; s <= segments; ++s) {
      float u = static_cast<float>(s) / segments;
      float phi = u * 2.0f * kPi;
      Vec3 n(-std::sin(theta) * std::cos(phi), -std::cos(theta), -std::sin(theta) * std::sin(phi));
      m.vertices.push_back({n * 0.5f, n, {u, v}, {}});
    }
  }
  const uint32_t row = static_cast<uint32_t>(segments + 1);
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      uint32_t a = r * row + s, b = a + row, c = b + 1, d = a + 1;
      for (uint32_t i : {a, b, c, a, c, d}) m.indices.push_back(i);
    }
  }
  // Give every triangle the cube's winding (its cross product pointing outward), whatever
  // the parametrisation does.
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    Vec3 p0 = m.vertices[m.indices[i]].position, p1 = m.vertices[m.indices[i + 1]].position,
         p2 = m.vertices[m.indices[i + 2]].position;
    Vec3 centre = (p0 + p1 + p2) / 3.0f;
    // The sphere is centred on the origin, so a triangle's centre also serves as its outward
    // direction. A negative dot product means the winding points inward, and swapping two corners
    // reverses it.
    if (glm::dot(glm::cross(p1 - p0, p2 - p0), centre) < 0.0f) {
      std::swap(m.indices[i + 1], m.indices[i + 2]);
    }
  }
  return m;
}

Mesh Mesh::MakeQuad() {
  Mesh m;
  const float h = 0.5f;
  AddFace(m, {-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}, {0, 0, -1});
  return m;
}

const std::shared_ptr<Mesh>& Mesh::Cube() {
  // The copy constructor leaves the device slot out, so the shared mesh starts with an empty one
  // of its own.
  static const std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>(MakeCube());
  return mesh;
}
const std::shared_ptr<Mesh>& Mesh::Sphere() {
  static const std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>(MakeSphere(24, 16));
  return mesh;
}
const std::shared_ptr<Mesh>& Mesh::Quad() {
  static const std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>(MakeQuad());
  return mesh;
}

}  // namespace engine
