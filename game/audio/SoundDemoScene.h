#pragma once
// A testbed for the game's sound (flightline --sound-demo): every effect on a button, the two
// music tracks, mutes, volume sliders and the demo's pause, so the synthesised sounds can be
// heard through the real manager, mixer and audio device.
namespace engine {
class Scene;
}

namespace game {

void BuildSoundDemo(engine::Scene& scene);

}  // namespace game
