#pragma once
// The player's comfort settings beside the sound volumes: full screen, reduce motion and the
// colour-blind look. They live in the plain stored settings (written at the end of the frame
// like every setting) and are read where they act, so a change applies at once.
//
//   reduce motion     no camera shake, no glitch bursts, no elastic wobble (fades stay)
//   colour-blind look every target kind carries its own mark, not only its own colour
//   full screen       the window fills the display (the desktop only; headless ignores it)
//   vibration         a short buzz on a hit and on a fail, where the device can (the browser)
//
// Beside them, which of the one-time coach marks the player has seen (game/ui/CoachMarks.h):
// kept with the settings, so that progress cleared does not bring them back.
namespace engine {
class Scene;
}

namespace game::settings {

inline constexpr const char* kReduceMotionKey = "reduceMotion";
inline constexpr const char* kColourBlindKey = "colourBlindLook";
inline constexpr const char* kFullScreenKey = "fullScreen";
inline constexpr const char* kVibrationKey = "vibration";

// Each is off unless stored as 1.
bool ReduceMotion(engine::Scene& scene);
bool ColourBlindLook(engine::Scene& scene);
bool FullScreen(engine::Scene& scene);
// On unless stored as 0.
bool Vibration(engine::Scene& scene);
// Whether the coach mark called `lesson` was seen ("budget", "bombs", ...).
bool LessonSeen(engine::Scene& scene, const char* lesson);
void SetLessonSeen(engine::Scene& scene, const char* lesson);

void SetReduceMotion(engine::Scene& scene, bool on);
void SetColourBlindLook(engine::Scene& scene, bool on);
void SetVibration(engine::Scene& scene, bool on);
// Stores the choice and asks the window for it.
void SetFullScreen(engine::Scene& scene, bool on);

}  // namespace game::settings
