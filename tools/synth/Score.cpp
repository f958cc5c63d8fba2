/*
 * Turns note text into timed notes and converts musical positions into swing time, chord pitches
 * and sample frames. Line splits a melody into tokens and hands the pitch part to Pitch; Swung
 * then passes both ends of a note through Swing. These functions keep no state, and BeatFrame
 * belongs at the end, once timing in beats is settled.
 */
#include "tools/synth/Score.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "tools/synth/Dsp.h"

namespace synth {

int Pitch(std::string_view name) {
  static constexpr int kSteps[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  auto bad = [&]() { return std::invalid_argument("bad pitch '" + std::string(name) + "'"); };
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') throw bad();
  int pc = kSteps[name[0] - 'A'];
  size_t at = 1;
  // Accidentals add up and may cross the octave: "Cb4" is 60 - 1 = 59, the same as "B3".
  for (; at < name.size() && (name[at] == '#' || name[at] == 'b'); ++at)
    pc += name[at] == '#' ? 1 : -1;
  std::string octave(name.substr(at));
  if (octave.empty() || !std::all_of(octave.begin(), octave.end(), ::isdigit)) throw bad();
  return 12 * (std::stoi(octave) + 1) + pc;
}

std::vector<Note> Line(std::string_view text, float stepBeats, float startBeat) {
  std::vector<Note> notes;
  float beat = startBeat;
  size_t at = 0;
  while (at < text.size()) {
    // Bar lines only separate tokens; nothing checks that a bar adds up.
    if (text[at] == ' ' || text[at] == '|') {
      ++at;
      continue;
    }
    size_t end = text.find_first_of(" |", at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view token = text.substr(at, end - at);
    at = end;
    size_t slash = token.find('/');
    if (slash == std::string_view::npos || slash + 1 == token.size())
      throw std::invalid_argument("note '" + std::string(token) + "' has no /length");
    std::string steps(token.substr(slash + 1));
    if (!std::all_of(steps.begin(), steps.end(), ::isdigit))
      throw std::invalid_argument("note '" + std::string(token) + "' has a bad length");
    float length = std::stoi(steps) * stepBeats;
    std::string_view pitch = token.substr(0, slash);
    // A rest produces no note but still moves the beat on, as does a note: "E5/3" with half-beat
    // steps takes 1.5 beats.
    if (pitch != "r") notes.push_back({beat, length, static_cast<float>(Pitch(pitch))});
    beat += length;
  }
  return notes;
}

float Swing(float beat) {
  float whole = std::floor(beat);
  float f = beat - whole;
  // The first half of a beat stretches to two thirds and the second squeezes into the rest: 0.25
  // becomes 1/3, 0.5 becomes 2/3 and 0.75 becomes 5/6. Whole beats stay put.
  if (f <= 0.5f) return whole + f * (4.0f / 3.0f);
  return whole + 2.0f / 3.0f + (f - 0.5f) * (2.0f / 3.0f);
}

std::vector<Note> Swung(std::vector<Note> notes) {
  for (Note& n : notes) {
    // Both ends are computed from the straight times before the start is overwritten.
    float start = Swing(n.beat), end = Swing(n.beat + n.length);
    n.beat = start;
    n.length = end - start;
  }
  return notes;
}

std::vector<int> Voicing(const std::vector<int>& pitchClasses, int lowest) {
  std::vector<int> out;
  for (int pc : pitchClasses) {
    // The doubled remainder keeps the offset in 0..11 when pc is below `lowest`: class 0 from 53
    // gives 53 + 7 = 60.
    int m = lowest + ((pc - lowest) % 12 + 12) % 12;
    out.push_back(m);
  }
  std::sort(out.begin(), out.end());
  return out;
}

int BeatFrame(float beat, float bpm) {
  // Rounding an absolute position, not a step, keeps errors from piling up along the loop.
  return static_cast<int>(std::lround(beat * 60.0 / bpm * kSampleRate));
}

}  // namespace synth
