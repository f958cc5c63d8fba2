/*
 * Renders a looping track of 16 four-beat bars, with each part written into its own Loop of equal
 * length. Notes are placed in beats and turned into frames, and tails that pass the end wrap to
 * the start. Bass, pads and arps follow the same four-chord cycle, while the two tunes are written
 * out as text. Bass and pads are ducked first, then sends feed a looped echo and a looped reverb,
 * and the mixdown joins the dry parts with both effects.
 */
#include <cmath>
#include <vector>

#include "tools/synth/Drums.h"
#include "tools/synth/Music.h"
#include "tools/synth/Score.h"
#include "tools/synth/Voices.h"

namespace synth::music {

namespace {

// 64 beats at 125 last 30.72 seconds. The sound tests ask at least 30 of each track, so with 16
// bars the tempo cannot go above 128.
constexpr float kBpm = 125.0f;
constexpr int kBars = 16;
constexpr float kBeatSeconds = 60.0f / kBpm;

struct Chord {
  int root;  // bass pitch
  std::vector<int> pitchClasses;
};

// i - VI - III - VII, one bar each.
const Chord kChords[4] = {
    {45, {9, 0, 4}},   // Am
    {41, {5, 9, 0}},   // F
    {48, {0, 4, 7}},   // C
    {43, {7, 11, 2}},  // G
};

// Frame gives a position in samples, Gate a note length in seconds: 0.4 beats is 0.192 s.
int Frame(float beat) { return BeatFrame(beat, kBpm); }
float Gate(float beats) { return beats * kBeatSeconds; }

// The kick's push on everything sustained: a quick dip after every beat.
float Duck(int frame) {
  int beatFrames = Frame(1.0f);
  float t = static_cast<float>(frame % beatFrames) / kSampleRate;
  // The 4 ms ramp avoids a jump at the beat. Gain falls from 1 to about 0.42, is back near 0.93
  // half a beat later, and has almost recovered when the next beat restarts it.
  float dip = std::min(t / 0.004f, 1.0f) * std::exp(-t / 0.11f);
  return 1.0f - 0.6f * dip;
}

void Drums(Loop& drums) {
  // Raised before each clap, hat and shaker so that each gets its own seed; the fixed start keeps
  // renders repeatable.
  uint32_t seed = 1;
  for (int bar = 0; bar < kBars; ++bar) {
    float b0 = bar * 4.0f;
    bool fillBar = bar == kBars - 1;
    for (int beat = 0; beat < 4; ++beat) {
      // The kick rests on the last beat before the second half, and for the last two beats of the
      // loop, where the clap roll plays.
      bool kick = !(bar == 7 && beat == 3) && !(fillBar && beat >= 2);
      if (kick) drums.Add(Frame(b0 + beat), drums::Kick(1.0f), 0.95f);
      if (beat == 1 || beat == 3) {
        if (!(fillBar && beat == 3))
          drums.Add(Frame(b0 + beat), drums::Clap(1.0f, ++seed), 0.5f, 0.05f);
      }
      bool open = beat == 3 && bar % 2 == 1;
      drums.Add(Frame(b0 + beat + 0.5f), drums::Hat(1.0f, open ? 0.09f : 0.022f, ++seed),
                open ? 0.22f : 0.26f, 0.25f);
      if (bar >= 8) {  // the second half rolls on sixteenths
        drums.Add(Frame(b0 + beat + 0.25f), drums::Shaker(0.8f, ++seed), 0.16f, -0.35f);
        drums.Add(Frame(b0 + beat + 0.75f), drums::Shaker(1.0f, ++seed), 0.18f, -0.35f);
      }
    }
    if (fillBar) {  // a clap roll that climbs back into the top of the loop
      for (int s = 0; s < 8; ++s) {
        // Climbs from 0.35 to 0.91 over the eight sixteenths of the last two beats.
        float v = 0.35f + 0.08f * s;
        drums.Add(Frame(b0 + 2.0f + 0.25f * s), drums::Clap(v, ++seed), 0.45f,
                  (s % 2) ? 0.2f : -0.2f);
      }
    }
  }
}

void Bass(Loop& bass) {
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& c = kChords[bar % 4];
    float b0 = bar * 4.0f;
    for (int beat = 0; beat < 4; ++beat) {
      if (bar < 8) {
        bass.Add(Frame(b0 + beat + 0.5f), voices::SynthBass(c.root, Gate(0.4f), 0.9f), 0.6f);
      } else {
        // Three sixteenths between the beats, the middle one an octave up, leave the beat itself
        // to the kick.
        const float offs[3] = {0.25f, 0.5f, 0.75f};
        for (int k = 0; k < 3; ++k) {
          float midi = c.root + (k == 1 ? 12.0f : 0.0f);
          bass.Add(Frame(b0 + beat + offs[k]), voices::SynthBass(midi, Gate(0.2f), 0.8f), 0.55f);
        }
      }
    }
  }
}

void Pads(Loop& pads) {
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& c = kChords[bar % 4];
    for (int midi : Voicing(c.pitchClasses, 57)) {
      float gate = Gate(3.8f);
      // Two takes with different seeds, panned to opposite sides, make the left and right differ.
      pads.Add(Frame(bar * 4.0f), voices::Pad(midi, gate, bar * 7 + midi), 0.2f, -0.7f);
      pads.Add(Frame(bar * 4.0f), voices::Pad(midi, gate, bar * 13 + midi + 999), 0.2f, 0.7f);
    }
  }
}

void Arps(Loop& arps) {
  static constexpr int kPattern[8] = {0, 1, 2, 3, 4, 3, 2, 1};
  for (int bar = 0; bar < kBars; ++bar) {
    std::vector<int> tones = Voicing(kChords[bar % 4].pitchClasses, 69);
    // The pattern reaches index 4, so it needs three chord tones plus these two octave copies.
    tones.push_back(tones[0] + 12);
    tones.push_back(tones[1] + 12);
    // The filter opens through the first half, then settles under the lead.
    float brightness = bar < 8 ? 0.25f + 0.09f * bar : 0.45f;
    float gain = bar < 8 ? 0.24f : 0.15f;
    for (int s = 0; s < 16; ++s) {
      float accent = s % 4 == 0 ? 1.0f : 0.75f;
      arps.Add(Frame(bar * 4.0f + s * 0.25f),
               voices::Arp(tones[kPattern[s % 8]], Gate(0.2f), brightness), gain * accent,
               (s % 2) ? 0.3f : -0.3f);
    }
  }
}

std::vector<Note> Hook() {
  // Lengths count half beats, so eight fill a bar. The hook starts at beat 16 and its four bars
  // end at 32, where the melody enters.
  return Line(
      "E5/1 r/1 A5/1 r/1 C6/1 B5/1 A5/2 | F5/1 r/1 A5/1 r/1 C6/1 A5/1 F5/2 |"
      "G5/1 r/1 C6/1 r/1 E6/1 D6/1 C6/2 | D6/2 B5/2 G5/2 r/2",
      0.5f, 16.0f);
}

std::vector<Note> Melody() {
  // Here lengths count quarter beats, sixteen to a bar; eight bars from beat 32 end exactly at the
  // loop's end.
  return Line(
      "A4/3 C5/3 E5/2 D5/4 C5/4 | A4/3 C5/3 F5/2 E5/4 C5/4 |"
      "G4/3 C5/3 E5/2 G5/4 E5/4 | D5/3 B4/3 G4/2 D5/6 r/2 |"
      "A4/3 C5/3 E5/2 A5/4 G5/2 E5/2 | F5/3 E5/3 C5/2 A4/4 C5/4 |"
      "E5/3 D5/3 C5/2 G4/4 E5/4 | D5/4 B4/4 G4/2 A4/2 B4/4",
      0.25f, 32.0f);
}

}  // namespace

Loop BackgroundMusic(std::ostream* report) {
  int frames = Frame(kBars * 4.0f);
  Loop drums(frames), bass(frames), pads(frames), arps(frames), hook(frames), lead(frames);
  Drums(drums);
  Bass(bass);
  Pads(pads);
  Arps(arps);
  for (const Note& n : Hook())
    hook.Add(Frame(n.beat), voices::Mallet(n.midi, Gate(n.length * 0.8f), 1.0f), 0.4f, 0.2f);
  for (const Note& n : Melody())
    lead.Add(Frame(n.beat), voices::Lead(n.midi, Gate(n.length * 0.9f), 1.0f), 0.45f);

  // Done before the sends, so the reverb hears the pads already ducked.
  bass.Shape(Duck);
  pads.Shape(Duck);

  Loop echoSend(frames), echo(frames);
  echoSend.Mix(arps, 0.6f);
  echoSend.Mix(hook, 0.5f);
  echoSend.Mix(lead, 0.35f);
  // Three sixteenths, 0.36 s, puts the repeats off the beat.
  PingPong delay(Frame(0.75f), 0.38f, 3500.0f);
  RunLooped(echoSend, echo, delay);

  Loop roomSend(frames), room(frames);
  roomSend.Mix(pads, 0.6f);
  roomSend.Mix(lead, 0.5f);
  roomSend.Mix(hook, 0.5f);
  roomSend.Mix(drums, 0.08f);
  Reverb reverb(0.78f, 0.4f, 1.0f);
  RunLooped(roomSend, room, reverb);

  // The sends are not listed, since their dry parts are already in the mix.
  return MixDown({{"drums", &drums, 1.0f},
                  {"bass", &bass, 1.0f},
                  {"pads", &pads, 1.0f},
                  {"arps", &arps, 1.0f},
                  {"hook", &hook, 1.0f},
                  {"lead", &lead, 1.0f},
                  {"echo", &echo, 0.5f},
                  {"room", &room, 1.0f}},
                 1.0f, report);
}

}  // namespace synth::music
