#pragma once
// Ease curves: how a motion's progress through one pass maps to the progress of its value.
// Every curve maps 0 to 0 and 1 to 1 and never overshoots, so a path motion stays on its path.

namespace engine {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic };

// The ease a move gets when nobody sets one: fast start, gentle arrival.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// `t` is clamped to [0, 1].
float Evaluate(Ease ease, float t);

}  // namespace engine
