#include "engine/tween/Path.h"

#include <algorithm>

namespace engine {

namespace {

bool Same(Vec3 a, Vec3 b) {
  Vec3 d = a - b;
  return glm::dot(d, d) < 1e-12f;
}

// The start and the waypoints, with repeats of the previous point dropped.
std::vector<Vec3> DistinctPoints(Vec3 start, const std::vector<Vec3>& waypoints) {
  std::vector<Vec3> pts{start};
  for (Vec3 w : waypoints) {
    if (!Same(w, pts.back())) pts.push_back(w);
  }
  return pts;
}

}  // namespace

Vec3 Path::Segment::At(float u) const {
  float v = 1.0f - u;
  return v * v * v * p0 + 3.0f * v * v * u * p1 + 3.0f * v * u * u * p2 + u * u * u * p3;
}

Path::Path(Vec3 start, const std::vector<Vec3>& waypoints, PathType type, int resolution)
    : start_(start), end_(waypoints.empty() ? start : waypoints.back()) {
  switch (type) {
    case PathType::Linear: {
      std::vector<Vec3> pts = DistinctPoints(start, waypoints);
      for (size_t i = 1; i < pts.size(); ++i) {
        Vec3 a = pts[i - 1], b = pts[i];
        segments_.push_back({a, a + (b - a) / 3.0f, a + (b - a) * (2.0f / 3.0f), b});
      }
      resolution = 1;  // a straight segment's chord is its length
      break;
    }
    case PathType::CatmullRom: {
      std::vector<Vec3> pts = DistinctPoints(start, waypoints);
      const size_t n = pts.size();
      const bool closed = n >= 3 && Same(pts.front(), pts.back());
      auto at = [&](long i) -> Vec3 {
        if (i >= 0 && i < static_cast<long>(n)) return pts[i];
        if (closed) return i < 0 ? pts[n - 2] : pts[1];
        // Open ends: mirror the neighbour, so the curve leaves and arrives along the line.
        return i < 0 ? 2.0f * pts[0] - pts[1] : 2.0f * pts[n - 1] - pts[n - 2];
      };
      for (long i = 0; i + 1 < static_cast<long>(n); ++i) {
        Vec3 q0 = at(i - 1), q1 = at(i), q2 = at(i + 1), q3 = at(i + 2);
        segments_.push_back({q1, q1 + (q2 - q0) / 6.0f, q2 - (q3 - q1) / 6.0f, q2});
      }
      break;
    }
    case PathType::CubicBezier: {
      Vec3 from = start;
      size_t i = 0;
      for (; i + 3 <= waypoints.size(); i += 3) {
        segments_.push_back({from, waypoints[i], waypoints[i + 1], waypoints[i + 2]});
        from = waypoints[i + 2];
      }
      const size_t left = waypoints.size() - i;
      if (left == 2) {  // quadratic (from, c, e) raised to cubic
        Vec3 c = waypoints[i], e = waypoints[i + 1];
        segments_.push_back(
            {from, from + (c - from) * (2.0f / 3.0f), e + (c - e) * (2.0f / 3.0f), e});
      } else if (left == 1) {
        Vec3 e = waypoints[i];
        segments_.push_back({from, from + (e - from) / 3.0f, from + (e - from) * (2.0f / 3.0f), e});
      }
      break;
    }
  }
  Measure(std::max(1, resolution));
}

Vec3 Path::Segment::Velocity(float u) const {
  float v = 1.0f - u;
  return 3.0f * (v * v * (p1 - p0) + 2.0f * v * u * (p2 - p1) + u * u * (p3 - p2));
}

void Path::Measure(int resolution) {
  samplesPerSegment_ = resolution;
  samples_.clear();
  samples_.reserve(segments_.size() * resolution);
  // Three-point Gauss-Legendre on the speed: exact for straight lines, close on the curves.
  constexpr float kNode = 0.7745966692f, kOuter = 5.0f / 9.0f, kInner = 8.0f / 9.0f;
  const float step = 1.0f / resolution;
  float total = 0.0f;
  for (const Segment& s : segments_) {
    for (int k = 0; k < resolution; ++k) {
      const float u0 = k * step, mid = u0 + 0.5f * step, half = 0.5f * step;
      const float len = half * (kOuter * glm::length(s.Velocity(mid - kNode * half)) +
                                kInner * glm::length(s.Velocity(mid)) +
                                kOuter * glm::length(s.Velocity(mid + kNode * half)));
      samples_.push_back(
          {total, len, glm::length(s.Velocity(u0)), glm::length(s.Velocity(u0 + step))});
      total += len;
    }
  }
  length_ = total;
}

Vec3 Path::Evaluate(float fraction) const {
  if (samples_.empty()) return end_;
  if (fraction <= 0.0f) return start_;
  if (fraction >= 1.0f || length_ <= 0.0f) return end_;
  const float target = fraction * length_;
  // The last sample that starts at or before the target and has a length.
  auto it = std::upper_bound(samples_.begin(), samples_.end(), target,
                             [](float t, const Sample& s) { return t < s.start; });
  size_t i = static_cast<size_t>(it - samples_.begin());
  i = i == 0 ? 0 : i - 1;
  while (i > 0 && samples_[i].length <= 0.0f) --i;
  const Sample& s = samples_[i];
  if (s.length <= 0.0f) return end_;
  const float x = std::clamp((target - s.start) / s.length, 0.0f, 1.0f);
  // Parameter from arc length: a cubic Hermite whose slopes are the inverse speeds at both
  // ends, kept monotone; a straight line gives the linear map back.
  const float h = 1.0f / samplesPerSegment_;
  auto slope = [&](float speed) {
    return speed > 1e-6f ? std::min(s.length / speed, 3.0f * h) : h;
  };
  const float m0 = slope(s.speed0), m1 = slope(s.speed1);
  const float x2 = x * x, x3 = x2 * x;
  const float local = (x3 - 2.0f * x2 + x) * m0 + (-2.0f * x3 + 3.0f * x2) * h + (x3 - x2) * m1;
  const size_t seg = i / samplesPerSegment_;
  const float u = static_cast<float>(i % samplesPerSegment_) * h + std::clamp(local, 0.0f, h);
  return segments_[seg].At(u);
}

}  // namespace engine
