#pragma once
// Writing music down: notes as text, swing timing and chord voicing. Times are in beats.
#include <string_view>
#include <vector>

namespace synth {

struct Note {
  float beat;    // start
  float length;  // held, in beats
  float midi;
  float velocity = 1.0f;
};

// "C#5" -> 73, "Bb3" -> 58. Throws std::invalid_argument naming the text.
int Pitch(std::string_view name);

// Parses a melody line: "E5/3 D5/1 r/2" (pitch or rest, '/', length in steps) starting at
// `startBeat`, one step being `stepBeats`. Throws std::invalid_argument naming the token.
std::vector<Note> Line(std::string_view text, float stepBeats, float startBeat);

// Moves straight eighth positions to swung ones: the off-beat eighth lands on the last
// triplet of its beat.
float Swing(float beat);
// Swings a whole line, starts and ends alike, so note lengths follow the swing.
std::vector<Note> Swung(std::vector<Note> notes);

// The chord tones of `pitchClasses` placed in the octave from `lowest` up, ascending.
std::vector<int> Voicing(const std::vector<int>& pitchClasses, int lowest);

// Beats to loop frames at `bpm`.
int BeatFrame(float beat, float bpm);

}  // namespace synth
