#pragma once
// The soft cues: sounds for moments the game's own effects leave silent (the launch, the
// drawing, a fail, a locked level pressed). They are effects of the sound manager like any
// other, so the sound volume, the mute and the pause apply, each played at its own share of
// the sound volume from the settings record ("CueVolumes" in SoundManagerSettings.json), well
// under the game's own effects. Their clips are made by the synthesiser (tools/synth).
#include <string_view>

namespace game::cues {

inline constexpr const char* kLaunch = "cue_launch";
inline constexpr const char* kFail = "cue_fail";
inline constexpr const char* kLocked = "cue_locked";
// The drawing tone: one note each kDrawStretch units of the stroke, a step higher each time up
// to the last.
inline constexpr const char* kDrawNotes[] = {"cue_draw1", "cue_draw2", "cue_draw3", "cue_draw4",
                                             "cue_draw5"};
inline constexpr float kDrawStretch = 2.5f;
// A cue the settings record leaves out plays at this share.
inline constexpr float kDefaultVolume = 0.4f;

// Plays cue `name` once.
void Play(const char* name);
// Whether `name` is a cue's (the console lists them apart from the game's own effects).
bool IsCue(std::string_view name);

}  // namespace game::cues
