#include "game/online/ServerStroke.h"

#include <algorithm>
#include <cmath>

namespace game::online {

nlohmann::json ServerStroke(const Stroke& stroke, long fadeFrames) {
  // The press comes in the frame after the wait, as the replay's own press does.
  long wait = std::max(0L, stroke.pressFrame - fadeFrames - 1);
  nlohmann::json points = nlohmann::json::array();
  for (size_t i = 1; i < stroke.fingers.size(); ++i) {
    points.push_back({stroke.fingers[i].x, stroke.fingers[i].z});
  }
  if (points.empty()) points.push_back({stroke.press.x, stroke.press.z});
  return {{"wait", wait}, {"points", points}};
}

int BudgetThousandths(float left) {
  return static_cast<int>(std::lround(std::clamp(left, 0.0f, 1.0f) * 1000));
}

}  // namespace game::online
