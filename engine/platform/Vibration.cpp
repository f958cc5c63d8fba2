#include "engine/platform/Vibration.h"

#include <algorithm>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The page's own check, so that a browser without the call is no error.
EM_JS(int, flightline_can_vibrate, (), { return typeof navigator.vibrate == "function" ? 1 : 0; });
EM_JS(void, flightline_vibrate, (int ms), {
  if (typeof navigator.vibrate == "function") navigator.vibrate(ms);
});
#endif

namespace engine::vibration {

bool Available() {
#ifdef __EMSCRIPTEN__
  return flightline_can_vibrate() != 0;
#else
  return false;
#endif
}

void Buzz(int milliseconds) {
#ifdef __EMSCRIPTEN__
  flightline_vibrate(std::clamp(milliseconds, 1, 1000));
#else
  (void)milliseconds;
#endif
}

}  // namespace engine::vibration
