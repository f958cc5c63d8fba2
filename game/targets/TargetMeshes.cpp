#include "game/targets/TargetMeshes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace game {

namespace {

using engine::Mesh;
using engine::Vec3;

// One flat triangle, turned so that it faces away from `inside` (the engine's winding: the
// cross product of its edges points outward).
void AddTriangle(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 inside) {
  Vec3 n = glm::cross(b - a, c - a);
  if (glm::dot(n, (a + b + c) / 3.0f - inside) < 0) {
    std::swap(b, c);
    n = -n;
  }
  n = glm::normalize(n);
  uint32_t base = static_cast<uint32_t>(m.vertices.size());
  for (Vec3 p : {a, b, c}) m.vertices.push_back({p, n, {0, 0}, {}});
  for (uint32_t i = 0; i < 3; ++i) m.indices.push_back(base + i);
}

void Append(Mesh& to, const Mesh& from, Vec3 offset) {
  uint32_t base = static_cast<uint32_t>(to.vertices.size());
  for (engine::MeshVertex v : from.vertices) {
    v.position += offset;
    to.vertices.push_back(v);
  }
  for (uint32_t i : from.indices) to.indices.push_back(base + i);
}

// A four-sided pyramid: square base of half-width `h` centred at `base`, tip at `tip`.
void AddSpike(Mesh& m, Vec3 base, Vec3 tip, float h) {
  Vec3 axis = glm::normalize(tip - base);
  Vec3 side = glm::normalize(glm::cross(axis, Vec3(0, 1, 0)));
  Vec3 up(0, 1, 0);
  Vec3 corners[4] = {base + (side + up) * h, base + (side - up) * h, base + (-side - up) * h,
                     base + (-side + up) * h};
  Vec3 inside = base + (tip - base) * 0.25f;
  for (int i = 0; i < 4; ++i) AddTriangle(m, corners[i], corners[(i + 1) % 4], tip, inside);
  AddTriangle(m, corners[0], corners[1], corners[2], inside);
  AddTriangle(m, corners[0], corners[2], corners[3], inside);
}

}  // namespace

Mesh MakePrism(int sides, float across, float height) {
  Mesh m;
  // The corner radius that puts the flats `across` apart.
  float radius = across * 0.5f / std::cos(engine::kPi / sides);
  float y = height * 0.5f;
  std::vector<Vec3> ring;
  for (int i = 0; i < sides; ++i) {
    float a = (i + 0.5f) * 2 * engine::kPi / sides;
    ring.push_back({radius * std::sin(a), 0, radius * std::cos(a)});
  }
  Vec3 centre(0);
  for (int i = 0; i < sides; ++i) {
    Vec3 p = ring[i], q = ring[(i + 1) % sides];
    AddTriangle(m, {0, y, 0}, p + Vec3(0, y, 0), q + Vec3(0, y, 0), centre);
    AddTriangle(m, {0, -y, 0}, p - Vec3(0, y, 0), q - Vec3(0, y, 0), centre);
    AddTriangle(m, p - Vec3(0, y, 0), p + Vec3(0, y, 0), q + Vec3(0, y, 0), centre);
    AddTriangle(m, p - Vec3(0, y, 0), q + Vec3(0, y, 0), q - Vec3(0, y, 0), centre);
  }
  return m;
}

Mesh MakeMine(float core, float reach) {
  Mesh block = Mesh::MakeCube();
  for (engine::MeshVertex& v : block.vertices) v.position *= core;
  Mesh m;
  Append(m, block, Vec3(0));
  float r = core * 0.4f;
  for (Vec3 dir : {Vec3(1, 0, 0), Vec3(-1, 0, 0), Vec3(0, 0, 1), Vec3(0, 0, -1)}) {
    AddSpike(m, dir * r, dir * reach, core * 0.2f);
  }
  return m;
}

Mesh MakeStretchedMine(float core, float stretch) {
  float s = std::max(stretch, 1.0f);
  // Built at the size it shows, then pressed back along x so the target's stretch restores it.
  constexpr float kEnd = 0.15f;  // room left at each end for its spike
  float half = s * 0.5f - kEnd;
  Mesh block = Mesh::MakeCube();
  for (engine::MeshVertex& v : block.vertices) v.position *= Vec3(2.0f * half, core, core);
  Mesh m;
  Append(m, block, Vec3(0));
  float w = core * 0.2f;
  int teeth = std::max(1, static_cast<int>(std::lround(2.0f * half / 1.4f)));
  for (int i = 0; i < teeth; ++i) {
    float x = -half + (i + 0.5f) * 2.0f * half / teeth;
    for (float side : {1.0f, -1.0f}) {
      AddSpike(m, Vec3(x, 0, side * core * 0.4f), Vec3(x, 0, side * 0.5f), w);
    }
  }
  for (float side : {1.0f, -1.0f}) {
    AddSpike(m, Vec3(side * (half - 0.1f), 0, 0), Vec3(side * s * 0.5f, 0, 0), w);
  }
  for (engine::MeshVertex& v : m.vertices) v.position.x /= s;
  return m;
}

namespace {

// A box of the given half extents, turned `degrees` about y, at `at`.
void AddBar(Mesh& m, Vec3 half, float degrees, Vec3 at) {
  Mesh box = Mesh::MakeCube();
  float a = degrees * engine::kDeg2Rad, c = std::cos(a), s = std::sin(a);
  for (engine::MeshVertex& v : box.vertices) {
    Vec3 p = v.position * 2.0f * half;
    v.position = Vec3(c * p.x + s * p.z, p.y, -s * p.x + c * p.z);
    Vec3 n = v.normal;
    v.normal = Vec3(c * n.x + s * n.z, n.y, -s * n.x + c * n.z);
  }
  Append(m, box, at);
}

}  // namespace

Mesh MakeCross(float length, float width, float height) {
  Mesh m;
  for (float degrees : {45.0f, -45.0f}) {
    AddBar(m, Vec3(length * 0.5f, height * 0.5f, width * 0.5f), degrees, Vec3(0));
  }
  return m;
}

Mesh MakeRing(float radius, float width, float height) {
  Mesh m;
  constexpr int kSegments = 16;
  // Each bar a little longer than its share of the circle, so the joins close.
  float chord = 2.0f * radius * std::tan(engine::kPi / kSegments) + width * 0.5f;
  for (int i = 0; i < kSegments; ++i) {
    float a = 2.0f * engine::kPi * i / kSegments;
    Vec3 at(radius * std::cos(a), 0, radius * std::sin(a));
    AddBar(m, Vec3(width * 0.5f, height * 0.5f, chord * 0.5f), -a * engine::kRad2Deg, at);
  }
  return m;
}

Mesh MakeCrossRow(float length, float width, float height, float stretch) {
  float s = std::max(stretch, 1.0f);
  int count = std::max(1, static_cast<int>(std::lround(s / 1.4f)));
  Mesh m;
  Mesh cross = MakeCross(length, width, height);
  for (int i = 0; i < count; ++i) Append(m, cross, Vec3(-s * 0.5f + (i + 0.5f) * s / count, 0, 0));
  for (engine::MeshVertex& v : m.vertices) v.position.x /= s;
  return m;
}

const std::shared_ptr<engine::Mesh>& FatBodyMesh() {
  static const auto mesh = std::make_shared<Mesh>(MakePrism(8, 1.0f, 1.0f));
  return mesh;
}

const std::shared_ptr<engine::Mesh>& BombBodyMesh() {
  static const auto mesh = std::make_shared<Mesh>(MakeMine(0.72f, 0.5f));
  return mesh;
}

std::shared_ptr<engine::Mesh> StretchedBombBodyMesh(float stretch) {
  // A few hundred vertices, made for each stretched bomb a level places (one or two).
  return std::make_shared<Mesh>(MakeStretchedMine(0.72f, stretch));
}

// The marks lie just above the top of a body one unit tall (in the body's own frame).
constexpr float kMarkHeight = 0.04f;

// Broad strokes: a thin cross drowned in the bomb's own glow.
const std::shared_ptr<engine::Mesh>& BombMarkMesh() {
  static const auto mesh = std::make_shared<Mesh>(MakeCross(1.0f, 0.38f, kMarkHeight));
  return mesh;
}

// A square dot: the plain target's, unlike the fat one's hollow ring and the Mars's long band.
const std::shared_ptr<engine::Mesh>& PlainMarkMesh() {
  static const auto mesh = [] {
    Mesh dot;
    AddBar(dot, Vec3(0.2f, kMarkHeight * 0.5f, 0.2f), 0.0f, Vec3(0));
    return std::make_shared<Mesh>(std::move(dot));
  }();
  return mesh;
}

const std::shared_ptr<engine::Mesh>& FatMarkMesh() {
  static const auto mesh = std::make_shared<Mesh>(MakeRing(0.33f, 0.24f, kMarkHeight));
  return mesh;
}

const std::shared_ptr<engine::Mesh>& MarsMarkMesh() {
  static const auto mesh = [] {
    Mesh band;
    AddBar(band, Vec3(0.52f, kMarkHeight * 0.5f, 0.17f), 0.0f, Vec3(0));
    return std::make_shared<Mesh>(std::move(band));
  }();
  return mesh;
}

std::shared_ptr<engine::Mesh> StretchedBombMarkMesh(float stretch) {
  return std::make_shared<Mesh>(MakeCrossRow(1.0f, 0.38f, kMarkHeight, stretch));
}

}  // namespace game
