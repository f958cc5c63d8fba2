#pragma once
// A ribbon behind a moving object: while emitting, the object's position is recorded whenever
// it has moved `minVertexDistance` from the last point; points expire `time` seconds after
// they were recorded. Width and colour vary along the length, 0 at the head (the object) and
// 1 at the tail. Drawn additively, facing the camera, in one draw call. Points are kept in
// world space and advance on every device, the null one included.
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/internal/Gradient.h"

namespace engine {

class Trail : public Cloneable<Trail, Renderer> {
 public:
  float time = 1.0f;  // seconds a point lives
  float minVertexDistance = 0.1f;
  bool emitting = true;
  Curve widthCurve;  // along the length, times widthMultiplier
  float widthMultiplier = 0.5f;
  Gradient colorGradient;  // along the length

  void SetWidth(float head, float tail);
  void SetColors(Color head, Color tail);
  // Forgets every point, so the next one starts a new ribbon (after a teleport, say).
  void Clear();
  // Adds points as if recorded now, in order (a line drawn at once, not followed).
  void AddPositions(const std::vector<Vec3>& positions);
  int positionCount() const { return static_cast<int>(run_.points.size()); }
  // Oldest first.
  Vec3 GetPosition(int index) const { return run_.points[index].position; }

  void Advance(const Time& time) override;
  void Submit(RenderQueue& queue, const CameraView& view) override;

 private:
  struct Point {
    Vec3 position;
    float born;
  };
  // What a running trail holds. A copy of the component starts without points.
  struct Run {
    Run() = default;
    Run(const Run&) {}
    Run& operator=(const Run&) { return *this; }
    std::vector<Point> points;
    std::vector<StreamVertex> vertices;
    std::vector<Vec3> path;
    float clock = 0.0f;
    // Where the last point was recorded, expired or not: standing still records nothing.
    Vec3 lastRecorded{0.0f};
    bool recorded = false;
  };
  Run run_;
};

}  // namespace engine
