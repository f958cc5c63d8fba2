#pragma once
// The play plane: the height above the field at which the path is drawn and the arrow flies.
// The path recorder records its points there, and a stroke read back from text is put there.

namespace game {

inline constexpr float kPlayPlaneHeight = 0.5f;

}  // namespace game
