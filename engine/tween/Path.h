#pragma once
// A waypoint path in full 3D, measured by arc length so that progress 0.5 is half the distance.
//
// Shapes:
// - Linear: straight segments from point to point.
// - CatmullRom: a smooth curve through every point. A repeated point adds nothing and is
//   dropped (a curve through two equal points would make a small loop). A path that ends where
//   it starts is closed: its end tangents wrap around, so looping passes join smoothly.
// - CubicBezier: the waypoints after the start come in threes, (control 1, control 2, end),
//   one segment per three: each segment leaves the previous end (the start point for the
//   first) towards control 1 and arrives at its end from control 2. A trailing pair is a
//   quadratic segment (control, end); a trailing single point is a straight segment to it.
#include <vector>

#include "engine/math/Math.h"

namespace engine {

enum class PathType { Linear = 0, CatmullRom = 1, CubicBezier = 2 };

class Path {
 public:
  Path() = default;
  // `resolution`: samples per segment used to measure arc length (at least 1; straight
  // segments are measured exactly whatever it is).
  Path(Vec3 start, const std::vector<Vec3>& waypoints, PathType type, int resolution = 10);

  // Point at `fraction` of the path's length (clamped to [0, 1]).
  Vec3 Evaluate(float fraction) const;
  float length() const { return length_; }
  Vec3 start() const { return start_; }
  Vec3 end() const { return end_; }
  int segmentCount() const { return static_cast<int>(segments_.size()); }

 private:
  struct Segment {  // cubic Bezier form of every shape
    Vec3 p0, p1, p2, p3;
    Vec3 At(float u) const;
    Vec3 Velocity(float u) const;  // d At / du
  };
  // One of the `resolution` equal parameter steps of a segment, measured.
  struct Sample {
    float start;  // arc length from the path's start
    float length;
    float speed0, speed1;  // |d At / du| at both ends
  };
  void Measure(int resolution);

  std::vector<Segment> segments_;
  std::vector<Sample> samples_;  // samplesPerSegment_ a segment, in path order
  int samplesPerSegment_ = 1;
  float length_ = 0.0f;
  Vec3 start_{0.0f};
  Vec3 end_{0.0f};
};

}  // namespace engine
