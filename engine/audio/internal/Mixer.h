#pragma once
// The mixer: sums the playing voices into interleaved stereo float at 48 kHz. The main thread
// queues commands (start, update, stop) and flushes them once per frame; the device's thread
// calls Mix. The two meet only under one mutex, held for a swap of two lists, so the mixing
// thread never waits for a frame and never allocates in the steady state.
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/internal/AudioDecode.h"

namespace engine {

using VoiceId = uint32_t;  // 0 is no voice

struct VoiceParams {
  float gainLeft = 1.0f;
  float gainRight = 1.0f;
  int priority = 128;  // 0 is the most important, 256 the least
  bool loop = false;
  bool paused = false;  // held: neither heard nor advanced
};

class Mixer {
 public:
  static constexpr int kSampleRate = 48000;
  static constexpr int kChannels = 2;
  static constexpr int kDefaultVoices = 32;
  static constexpr int kCapacity = 256;  // voices that can be playing, heard or not
  // Gain changes slide over this many frames, so volume steps and fades do not click.
  static constexpr int kRampFrames = 256;

  explicit Mixer(int audibleVoices = kDefaultVoices);
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // ---- Main thread -------------------------------------------------------------------
  // Queues a voice that plays `data` from its start; 0 when all kCapacity voices are taken.
  VoiceId Start(std::shared_ptr<const AudioData> data, const VoiceParams& params);
  void Update(VoiceId voice, const VoiceParams& params);
  void Stop(VoiceId voice);
  // How many voices are heard at once; the least important of the rest play on unheard.
  void SetAudibleVoices(int count);
  // Hands the queued commands to the mixing thread.
  void Flush();
  // Appends the voices that ran out since the last call (stops asked for are not reported),
  // and drops the sample data of finished voices here rather than on the mixing thread.
  void TakeEnded(std::vector<VoiceId>& out);
  // Voices started and not yet known to be over.
  int activeVoices() const { return kCapacity - static_cast<int>(freeSlots_.size()); }

  // ---- Mixing thread -----------------------------------------------------------------
  // Writes `frames` frames of interleaved stereo into `out`, each sample within [-1, 1].
  void Mix(float* out, int frames);
  // Moves every voice on by `frames` frames exactly as Mix would (positions, ends, gain
  // slides), without reading a sample: for a device nobody listens to.
  void Advance(int frames);

 private:
  enum class Op { Start, Update, Stop, Voices };
  struct Command {
    Op op = Op::Update;
    VoiceId voice = 0;
    VoiceParams params;
    std::shared_ptr<const AudioData> data;
    uint64_t order = 0;
    int count = 0;
  };
  struct Voice {
    VoiceId id = 0;
    std::shared_ptr<const AudioData> data;
    VoiceParams params;
    uint64_t position = 0;  // frames, 32.32 fixed point
    uint64_t step = 0;      // source frames per output frame, 32.32
    uint64_t order = 0;     // start order: among equal priorities the older voice is kept
    float gainLeft = 0.0f, gainRight = 0.0f;  // current, sliding towards params
    float slideLeft = 0.0f, slideRight = 0.0f;
    int slideFrames = 0;
    bool heard = false;  // heard in the last block: a voice that comes back slides in
    bool fresh = true;   // never heard yet: starts at full gain
  };

  // Mixing thread.
  void Apply(Command& c);
  void Run(float* out, int frames);
  void StartHearing(Voice& v);
  // `s` is the voice's samples, floats or 16-bit (AudioData).
  template <bool kSilent, typename Sample>
  void WalkVoice(Voice& v, const Sample* s, float* out, int frames);
  void SkipVoice(Voice& v, int frames);
  void EndVoice(Voice& v, bool report);
  void SetTarget(Voice& v, const VoiceParams& p);

  // Main thread only.
  std::vector<Command> queued_;
  std::vector<VoiceId> slotVoice_;    // the voice in each slot, 0 when free
  std::vector<uint16_t> generation_;  // bumped per start, so a stale id never matches
  std::vector<int> freeSlots_;
  uint64_t nextOrder_ = 1;
  std::vector<VoiceId> endedSpare_;
  std::vector<std::shared_ptr<const AudioData>> retiredSpare_;

  // Shared, under mutex_.
  std::mutex mutex_;
  std::vector<Command> inbox_;
  std::vector<VoiceId> endedOut_;
  std::vector<std::shared_ptr<const AudioData>> retiredOut_;

  // Mixing thread only.
  std::vector<Command> applying_;
  std::vector<Voice> voices_;
  // Bit i set: voices_[i] holds a voice (its id is not 0). A block walks only those, not
  // every slot (each a cache line or more).
  std::array<uint64_t, kCapacity / 64> inUse_{};
  std::vector<int> order_;
  std::vector<VoiceId> endedLocal_;
  std::vector<std::shared_ptr<const AudioData>> retiredLocal_;
  int audibleVoices_;
};

}  // namespace engine
