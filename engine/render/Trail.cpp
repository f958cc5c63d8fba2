/*
 * Records where its object has been and draws that path as a ribbon turned towards the camera.
 * Advance expires old points and records new ones; Submit rebuilds the strip from them for the
 * view it is given. Along the ribbon, s runs from 0 at the head to 1 at the tail and picks width,
 * colour and texture coordinate.
 */
#include "engine/render/Trail.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/Graphics.h"
#include "engine/render/internal/EffectAssets.h"
#include "engine/render/internal/RenderQueue.h"
#include "engine/time/Time.h"

namespace engine {

void Trail::SetWidth(float head, float tail) {
  widthCurve = Curve(head, tail);
  widthMultiplier = 1.0f;
}

void Trail::SetColors(Color head, Color tail) { colorGradient = Gradient(head, tail); }

// Dropping the recorded flag makes the next emitting Advance place a point at once, however near
// the last one was.
void Trail::Clear() {
  run_.points.clear();
  run_.recorded = false;
}

void Trail::AddPositions(const std::vector<Vec3>& positions) {
  for (const Vec3& p : positions) run_.points.push_back({p, run_.clock});
  if (!positions.empty()) {
    run_.lastRecorded = positions.back();
    run_.recorded = true;
  }
}

void Trail::Advance(const Time& clock) {
  run_.clock += clock.frameSeconds;
  auto& points = run_.points;
  // Points are in recording order, so the expired ones are a prefix.
  auto alive = std::find_if(points.begin(), points.end(),
                            [&](const Point& p) { return run_.clock - p.born < time; });
  // With time 2 and the clock at 5, points born at 2.5 and 3 go and one born at 3.5 stays.
  points.erase(points.begin(), alive);
  // Expiry runs first, so a trail that stopped emitting still fades away.
  if (!emitting) return;
  Vec3 here = transform().position();
  if (!run_.recorded || glm::distance(here, run_.lastRecorded) >= minVertexDistance) {
    points.push_back({here, run_.clock});
    run_.lastRecorded = here;
    run_.recorded = true;
  }
}

void Trail::Submit(RenderQueue& queue, const CameraView& view) {
  // The path from the tail to the head, the object itself last while it still emits.
  const Vec3 head = transform().position();
  const auto& points = run_.points;
  // The head joins the ribbon to the object between recordings, unless it would repeat the last
  // point.
  const bool withHead = emitting && (points.empty() || points.back().position != head);
  const size_t count = points.size() + (withHead ? 1 : 0);
  if (count < 2) return;
  const std::shared_ptr<Material>& drawn = material ? material : effect_assets::TrailMaterial();
  if (!drawn || !drawn->shader) return;

  auto& out = run_.vertices;
  if (Graphics::Device().readsGeometry()) {
    auto& path = run_.path;
    path.clear();
    for (const Point& p : points) path.push_back(p.position);
    if (withHead) path.push_back(head);
    float length = 0.0f;
    for (size_t i = 1; i < path.size(); ++i) length += glm::distance(path[i - 1], path[i]);
    out.clear();
    float fromHead = length;  // distance from the head, walking from the tail
    Vec3 side(0.0f);
    for (size_t i = 0; i < path.size(); ++i) {
      if (i > 0) fromHead -= glm::distance(path[i - 1], path[i]);
      // The direction spans the neighbours on both sides; an end point uses itself and its only
      // neighbour.
      Vec3 along = path[std::min(i + 1, path.size() - 1)] - path[i > 0 ? i - 1 : 0];
      Vec3 toCamera = view.orthographic ? -view.forward : view.position - path[i];
      Vec3 across = glm::cross(along, toCamera);
      // Keep the last good side where the path runs straight at the camera.
      if (glm::dot(across, across) > 1e-12f) side = glm::normalize(across);
      // Segments of 3 and 1 from the tail give s = 1, 0.25, 0. The clamp absorbs rounding left by
      // the repeated subtraction.
      float s = length > 0.0f ? std::clamp(fromHead / length, 0.0f, 1.0f) : 0.0f;
      float halfWidth = 0.5f * widthMultiplier * widthCurve.Evaluate(s);
      Rgba8 c = colorGradient.Evaluate(s).ToRgba8();
      out.push_back({path[i] + side * halfWidth, {s, 0.0f}, c});
      out.push_back({path[i] - side * halfWidth, {s, 1.0f}, c});
    }
  } else {
    // The null device only counts the strip's vertices.
    out.resize(2 * count);
  }
  DrawCall call = effect_assets::EffectCall(*drawn);
  // The span points into run_.vertices, which the next Submit refills; RenderCamera draws its
  // queue before then.
  call.vertices = std::span<const StreamVertex>(out.data(), 2 * count);
  call.topology = Topology::TriangleStrip;
  ViewUniforms uniforms = view.uniforms;
  uniforms.model = Mat4(1.0f);
  float distance = glm::dot(head - view.position, view.forward);
  queue.AddBlended(call, uniforms, distance, sortingOrder);
}

}  // namespace engine
