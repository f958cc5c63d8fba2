/*
 * Composes a swing piece from a chord table and writes it into one loop per instrument. The chord
 * list drives both the walking bass and the piano, while the melody, countermelody and drum
 * pattern are fixed and must agree with it by hand. Voices are placed in beats, converted to
 * frames and wrapped by Loop::Add. A share of four parts then feeds a common reverb, and the dry
 * parts plus that reverb go to MixDown.
 */
#include <cmath>
#include <vector>

#include "tools/synth/Drums.h"
#include "tools/synth/Music.h"
#include "tools/synth/Score.h"
#include "tools/synth/Voices.h"

namespace synth::music {

namespace {

constexpr float kBpm = 120.0f;
constexpr int kBars = 16;
constexpr float kBeatSeconds = 60.0f / kBpm;

struct Chord {
  float beat;  // where it starts
  int root;    // pitch class
  std::vector<int> pitchClasses;
};

// Order matters in these tables: the root comes first, then third, fifth, and sixth or seventh.
// The bass picks tones by index and the piano drops the first.
const std::vector<int> kC6 = {0, 4, 7, 9}, kA7 = {9, 1, 4, 7}, kDm7 = {2, 5, 9, 0},
                       kG7 = {7, 11, 2, 5}, kF6 = {5, 9, 0, 2}, kFm6 = {5, 8, 0, 2},
                       kEm7 = {4, 7, 11, 2};

// A rhythm-changes-like round: I VI ii V twice, then IV iv iii VI ii V and a turnaround.
std::vector<Chord> Changes() {
  struct Bar {
    int root;
    const std::vector<int>* tones;
    // The marker for no second chord is -1 because 0 is a valid root, C.
    int root2 = -1;  // a second chord on beat 3
    const std::vector<int>* tones2 = nullptr;
  };
  const Bar bars[kBars] = {{0, &kC6},  {9, &kA7},  {2, &kDm7},         {7, &kG7},
                           {0, &kC6},  {9, &kA7},  {2, &kDm7},         {7, &kG7},
                           {5, &kF6},  {5, &kFm6}, {4, &kEm7},         {9, &kA7},
                           {2, &kDm7}, {7, &kG7},  {0, &kC6, 9, &kA7}, {2, &kDm7, 7, &kG7}};
  std::vector<Chord> out;
  for (int i = 0; i < kBars; ++i) {
    out.push_back({i * 4.0f, bars[i].root, *bars[i].tones});
    if (bars[i].root2 >= 0) out.push_back({i * 4.0f + 2.0f, bars[i].root2, *bars[i].tones2});
  }
  return out;
}

int Frame(float beat) { return BeatFrame(beat, kBpm); }
float Gate(float beats) { return beats * kBeatSeconds; }

// The pitch of class `pc` nearest to `near`, kept inside the bass's range.
int Nearest(int pc, int near, int low, int high) {
  int best = -1;
  for (int m = low; m <= high; ++m) {
    if (((m - pc) % 12 + 12) % 12 != 0) continue;
    // The strict comparison gives ties to the lower pitch. The result is -1 when the range lacks
    // the class, which a range of 12 or more semitones rules out.
    if (best < 0 || std::abs(m - near) < std::abs(best - near)) best = m;
  }
  return best;
}

// Walks from chord to chord with one pitch per beat. `last` carries over between chords, so the
// next tone is the one nearest to where the line stands. The opening C chord gives 36, 40, 43,
// then 44, a half step below the 45 that starts the A chord.
void WalkingBass(const std::vector<Chord>& changes, Loop& bass) {
  constexpr int kLow = 28, kHigh = 50;  // E1 .. D3
  int last = 36;
  std::vector<int> line;  // one pitch a beat
  for (size_t i = 0; i < changes.size(); ++i) {
    const Chord& c = changes[i];
    const Chord& next = changes[(i + 1) % changes.size()];
    // The last chord is followed by the first, whose beat is smaller, so its length runs to the
    // end of the loop: 64 - 62 = 2 beats.
    float beats = next.beat > c.beat ? next.beat - c.beat : kBars * 4.0f - c.beat;
    int bar = static_cast<int>(c.beat / 4.0f);
    // Chord tones on the way, then a half step into the next root.
    std::vector<int> steps;
    // A chord must add as many pitches as it has beats, since the index in `line` becomes the beat
    // below: three tones plus the approach for four beats, one plus the approach for two.
    if (beats >= 4.0f) {
      steps = bar % 2 == 0 ? std::vector<int>{c.root, c.pitchClasses[1], c.pitchClasses[2]}
                           : std::vector<int>{c.root, c.pitchClasses[2], c.pitchClasses[3]};
    } else {
      steps = {c.root};
    }
    for (int pc : steps) {
      last = Nearest(pc, last, kLow, kHigh);
      line.push_back(last);
    }
    int target = Nearest(next.root, last, kLow, kHigh);
    // Even bars approach from below and odd bars from above.
    last = bar % 2 == 0 ? target - 1 : target + 1;
    // An approach above the range moves to the other side of its target: for 50, 51 becomes 49.
    if (last > kHigh) last -= 2;
    line.push_back(last);
  }
  for (size_t beat = 0; beat < line.size(); ++beat) {
    // Beats two and four are slightly louder, as usual in swing.
    float velocity = beat % 2 == 1 ? 0.95f : 0.85f;
    bass.Add(Frame(static_cast<float>(beat)),
             voices::UprightBass(line[beat], Gate(0.92f), velocity), 0.5f);
  }
}

void Comping(const std::vector<Chord>& changes, Loop& piano) {
  auto hit = [&](float beat, const Chord& c, float length, float velocity) {
    // Rootless voicing: the bass has the root; add the ninth for colour.
    std::vector<int> pcs(c.pitchClasses.begin() + 1, c.pitchClasses.end());
    pcs.push_back((c.root + 2) % 12);
    // For C6 the classes 4, 7, 9 and 2 become 55, 57, 62 and 64. Starting at 53 keeps the chords
    // above the bass, whose range ends at 50.
    for (int midi : Voicing(pcs, 53)) {
      piano.Add(Frame(beat), voices::Piano(midi, Gate(length), velocity), 0.36f, -0.3f);
    }
  };
  for (size_t i = 0; i < changes.size(); ++i) {
    const Chord& c = changes[i];
    int bar = static_cast<int>(c.beat / 4.0f);
    // Looking at both neighbours is needed because the final chord has no successor in the list
    // and is recognised by the one before it.
    bool split = (i + 1 < changes.size() && changes[i + 1].beat - c.beat < 4.0f) ||
                 (i > 0 && c.beat - changes[i - 1].beat < 4.0f);
    if (split) {
      hit(c.beat, c, 0.6f, 0.8f);
    } else if (bar % 2 == 0) {  // the Charleston: one, and the and of two
      hit(c.beat, c, 0.7f, 0.85f);
      // Positions here are already swung: 1 + 2/3 is where Swing puts 1.5, so hits line up with
      // the melody.
      hit(c.beat + 1.0f + 2.0f / 3.0f, c, 0.3f, 0.7f);
    } else {
      hit(c.beat + 1.0f, c, 0.4f, 0.75f);
      hit(c.beat + 2.0f + 2.0f / 3.0f, c, 0.6f, 0.8f);
    }
  }
}

void Kit(Loop& kit) {
  // The counter goes up with each noisy hit so that no two share a seed. Inserting a hit shifts
  // the seeds, and so the noise, of those after it.
  uint32_t seed = 100;
  for (int bar = 0; bar < kBars; ++bar) {
    float b0 = bar * 4.0f;
    // Ride: ding, ding-a ding, ding-a.
    const float ride[6] = {0.0f, 1.0f, 1.0f + 2.0f / 3.0f, 2.0f, 3.0f, 3.0f + 2.0f / 3.0f};
    const float rideVelocity[6] = {0.8f, 1.0f, 0.55f, 0.8f, 1.0f, 0.55f};
    for (int k = 0; k < 6; ++k)
      kit.Add(Frame(b0 + ride[k]), drums::Ride(rideVelocity[k], ++seed), 0.32f, 0.4f);
    for (int beat = 0; beat < 4; ++beat) {
      kit.Add(Frame(b0 + beat), drums::SoftKick(0.8f), 0.35f);
      if (beat % 2 == 1) {
        kit.Add(Frame(b0 + beat), drums::Chick(1.0f, ++seed), 0.18f, 0.25f);
        kit.Add(Frame(b0 + beat), drums::Brush(0.9f, ++seed), 0.28f, -0.1f);
      }
    }
    // Ghost notes on the swung off-beats, and a triplet pickup at the end of each phrase.
    kit.Add(Frame(b0 + 2.0f + 2.0f / 3.0f), drums::Brush(0.45f, ++seed), 0.2f, -0.1f);
    // This picks bars 7 and 15 counted from 0; the three strokes fall on thirds of the last beat
    // and grow from 0.6 to 0.9.
    if (bar % 8 == 7) {
      for (int k = 0; k < 3; ++k)
        kit.Add(Frame(b0 + 3.0f + k / 3.0f), drums::Brush(0.6f + 0.15f * k, ++seed), 0.3f, -0.15f);
    }
  }
}

// Written in straight eighths, eight steps to a bar, and swung afterwards: the opening E5
// stretches from 1.5 to 1.67 beats. The 16 bars fill the 64 beats exactly, so an edit must keep
// each bar at eight steps to stay with the chords.
std::vector<Note> Melody() {
  return Swung(
      Line("E5/3 D5/1 C5/1 A4/3 | C#5/2 E5/1 G5/1 A5/3 G5/1 | F5/3 E5/1 D5/2 C5/2 |"
           "B4/1 D5/1 F5/1 A5/1 G5/4 | E5/3 D5/1 C5/1 A4/1 G4/2 |"
           "A4/1 C#5/1 E5/1 G5/1 Bb5/2 A5/2 | A5/2 F5/1 D5/1 C5/2 A4/2 | B4/2 D5/1 G5/5 |"
           "A5/3 G5/1 F5/1 D5/1 C5/2 | Ab5/3 G5/1 F5/1 D5/1 C5/2 | B4/1 D5/1 E5/1 G5/1 B5/2 A5/2 |"
           "G5/1 E5/1 C#5/1 A4/1 G5/4 | F5/2 A5/1 C6/1 A5/2 F5/2 |"
           "D5/1 F5/1 B5/1 D6/1 C6/1 B5/1 A5/1 G5/1 | E5/3 G5/1 A5/2 C#6/2 |"
           "D6/2 C6/1 A5/1 B5/1 G5/1 D5/1 F5/1",
           0.5f, 0.0f));
}

// Guide tones under the second half: the thirds and sevenths that carry the changes.
std::vector<Note> Countermelody() {
  // Starts at beat 32, the ninth bar. Its notes begin on whole beats, which swing leaves in place,
  // so it needs no Swung.
  return Line("A4/8 | Ab4/8 | G4/8 | G4/8 | F4/8 | F4/8 | E4/4 G4/4 | F4/8", 0.5f, 32.0f);
}

}  // namespace

Loop SwingingPants(std::ostream* report) {
  // 64 beats at half a second each make 32 s, or 1536000 frames. The loops share this length
  // because mixing goes frame by frame.
  int frames = Frame(kBars * 4.0f);
  std::vector<Chord> changes = Changes();
  Loop bass(frames), piano(frames), kit(frames), vibes(frames), reed(frames);
  WalkingBass(changes, bass);
  Comping(changes, piano);
  Kit(kit);
  // Gates slightly shorter than the written length leave a small gap before the next note.
  for (const Note& n : Melody())
    vibes.Add(Frame(n.beat), voices::Vibes(n.midi, Gate(n.length * 0.95f), 0.9f), 0.38f, 0.15f);
  for (const Note& n : Countermelody())
    reed.Add(Frame(n.beat), voices::Clarinet(n.midi, Gate(n.length * 0.97f), 0.8f), 0.28f, -0.2f);

  // The bass is left out of the send, which keeps the low end dry, and the drums get just a
  // little.
  Loop roomSend(frames), room(frames);
  roomSend.Mix(vibes, 0.5f);
  roomSend.Mix(reed, 0.5f);
  roomSend.Mix(piano, 0.4f);
  roomSend.Mix(kit, 0.15f);
  Reverb reverb(0.55f, 0.5f, 0.9f);
  // The reverb returns no dry signal, so `room` holds the tail alone and can sit beside the dry
  // buses. Running it looped lets the tail from the last bar sound over the first.
  RunLooped(roomSend, room, reverb);

  // Bus gains are 1 because the balance was already set when the voices were added.
  return MixDown({{"bass", &bass, 1.0f},
                  {"piano", &piano, 1.0f},
                  {"kit", &kit, 1.0f},
                  {"vibes", &vibes, 1.0f},
                  {"reed", &reed, 1.0f},
                  {"room", &room, 1.0f}},
                 1.2f, report);
}

}  // namespace synth::music
