#include "engine/audio/internal/Mixer.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace engine {

namespace {

// One source frame per output frame in 32.32 fixed point; a voice with this step needs no
// interpolation.
constexpr uint64_t kOne = uint64_t{1} << 32;

// The low 16 bits hold the slot plus one, so id 0 gives -1: 0x00030005 is slot 4 in generation 3.
int SlotOf(VoiceId id) { return static_cast<int>(id & 0xFFFFu) - 1; }

}  // namespace

Mixer::Mixer(int audibleVoices)
    : slotVoice_(kCapacity, 0),
      generation_(kCapacity, 0),
      voices_(kCapacity),
      audibleVoices_(std::clamp(audibleVoices, 0, kCapacity)) {
  // Pushed from high to low because Start takes from the back: slot 0 is handed out first.
  for (int i = kCapacity - 1; i >= 0; --i) freeSlots_.push_back(i);
  queued_.reserve(64);
  inbox_.reserve(64);
  applying_.reserve(64);
  order_.reserve(kCapacity);
  endedOut_.reserve(kCapacity);
  endedLocal_.reserve(kCapacity);
  retiredOut_.reserve(kCapacity);
  retiredLocal_.reserve(kCapacity);
  endedSpare_.reserve(kCapacity);
  retiredSpare_.reserve(kCapacity);
}

// ---- Main thread ---------------------------------------------------------------------

VoiceId Mixer::Start(std::shared_ptr<const AudioData> data, const VoiceParams& params) {
  if (!data || data->frames() == 0 || freeSlots_.empty()) return 0;
  int slot = freeSlots_.back();
  freeSlots_.pop_back();
  // The first start in slot 0 gets id 0x00010001. The generation wraps after 65536 starts of one
  // slot, but the id is never 0 because its low half is at least 1.
  uint16_t gen = ++generation_[slot];
  VoiceId id = (static_cast<VoiceId>(gen) << 16) | static_cast<VoiceId>(slot + 1);
  slotVoice_[slot] = id;
  Command c;
  c.op = Op::Start;
  c.voice = id;
  c.params = params;
  c.data = std::move(data);
  c.order = nextOrder_++;
  queued_.push_back(std::move(c));
  return id;
}

// A stale id is not caught here; Apply compares it with the voice in the slot and drops the
// command.
void Mixer::Update(VoiceId voice, const VoiceParams& params) {
  if (voice == 0) return;
  Command c;
  c.op = Op::Update;
  c.voice = voice;
  c.params = params;
  queued_.push_back(std::move(c));
}

void Mixer::Stop(VoiceId voice) {
  int slot = SlotOf(voice);
  // A voice already stopped or taken by TakeEnded no longer matches, so its slot cannot be freed
  // twice.
  if (voice == 0 || slot < 0 || slot >= kCapacity || slotVoice_[slot] != voice) return;
  Command c;
  c.op = Op::Stop;
  c.voice = voice;
  queued_.push_back(std::move(c));
  // Commands are applied in order, so the slot can take a new voice at once.
  slotVoice_[slot] = 0;
  freeSlots_.push_back(slot);
}

void Mixer::SetAudibleVoices(int count) {
  Command c;
  c.op = Op::Voices;
  c.count = std::clamp(count, 0, kCapacity);
  queued_.push_back(std::move(c));
}

void Mixer::Flush() {
  if (queued_.empty()) return;
  std::lock_guard lock(mutex_);
  // Appended, not swapped: the mixing thread may not have taken the previous batch yet, and the
  // order of commands must hold.
  for (Command& c : queued_) inbox_.push_back(std::move(c));
  queued_.clear();
}

void Mixer::TakeEnded(std::vector<VoiceId>& out) {
  {
    // Swapping with emptied lists keeps the capacity on both sides: no allocation either way.
    std::lock_guard lock(mutex_);
    endedSpare_.swap(endedOut_);
    retiredSpare_.swap(retiredOut_);
  }
  for (VoiceId id : endedSpare_) {
    int slot = SlotOf(id);
    // Stop has already freed this slot, and a newer voice may own it; freeing it again would give
    // two voices one slot.
    if (slotVoice_[slot] != id) continue;  // stopped here before its end was heard of
    slotVoice_[slot] = 0;
    freeSlots_.push_back(slot);
    out.push_back(id);
  }
  endedSpare_.clear();
  retiredSpare_.clear();  // the last references to finished clips drop on this thread
}

// ---- Mixing thread -------------------------------------------------------------------

void Mixer::SetTarget(Voice& v, const VoiceParams& p) {
  // Compared with the old target, not the current gain, so repeated updates with equal gains do
  // not restart a slide under way.
  bool gainChanged = p.gainLeft != v.params.gainLeft || p.gainRight != v.params.gainRight;
  v.params = p;
  if (gainChanged && !v.fresh && v.heard) {
    v.slideFrames = kRampFrames;
    // Starts from the gain reached so far, even in the middle of a slide: from 1.0 to 0.5 is -0.5
    // / 256 per frame.
    v.slideLeft = (p.gainLeft - v.gainLeft) / kRampFrames;
    v.slideRight = (p.gainRight - v.gainRight) / kRampFrames;
  }
}

void Mixer::Apply(Command& c) {
  if (c.op == Op::Voices) {
    audibleVoices_ = c.count;
    return;
  }
  int slot = SlotOf(c.voice);
  if (slot < 0 || slot >= kCapacity) return;
  Voice& v = voices_[slot];
  switch (c.op) {
    case Op::Start: {
      if (v.data) retiredLocal_.push_back(std::move(v.data));
      v = Voice{};
      v.id = c.voice;
      inUse_[static_cast<size_t>(slot) / 64] |= uint64_t{1} << (slot % 64);
      v.data = std::move(c.data);
      v.params = c.params;
      v.order = c.order;
      // 32.32 step: exact for equal rates, so a clip at the mixer's rate ends on its last frame.
      v.step = (static_cast<uint64_t>(v.data->frequency) << 32) / kSampleRate;
      if (v.step == 0) v.step = 1;
      break;
    }
    case Op::Update:
      if (v.id == c.voice) SetTarget(v, c.params);
      break;
    case Op::Stop:
      if (v.id == c.voice) EndVoice(v, false);
      break;
    case Op::Voices:
      break;
  }
}

void Mixer::EndVoice(Voice& v, bool report) {
  if (report) endedLocal_.push_back(v.id);
  if (v.data) retiredLocal_.push_back(std::move(v.data));
  v.id = 0;
  const size_t slot = static_cast<size_t>(&v - voices_.data());
  inUse_[slot / 64] &= ~(uint64_t{1} << (slot % 64));
}

void Mixer::SkipVoice(Voice& v, int frames) {
  const uint64_t end = static_cast<uint64_t>(v.data->frames()) << 32;
  v.position += v.step * static_cast<uint64_t>(frames);
  if (v.position >= end) {
    if (v.params.loop) {
      // The remainder covers several laps at once: a 100-frame loop at frame 90, skipped by 512
      // frames at equal rates, goes to 602 and lands on frame 2. Start refuses empty clips, so end
      // is not 0.
      v.position %= end;
    } else {
      EndVoice(v, true);
    }
  }
}

// Sets the gains only when a voice enters the heard set; one heard in its last block keeps its
// gains and any slide under way.
void Mixer::StartHearing(Voice& v) {
  if (v.fresh || !v.heard) {
    // A new voice starts at its gain; one that was unheard slides back in from silence.
    if (v.fresh) {
      v.gainLeft = v.params.gainLeft;
      v.gainRight = v.params.gainRight;
      v.slideFrames = 0;
    } else {
      v.gainLeft = v.gainRight = 0.0f;
      v.slideFrames = kRampFrames;
      v.slideLeft = v.params.gainLeft / kRampFrames;
      v.slideRight = v.params.gainRight / kRampFrames;
    }
    v.fresh = false;
  }
  v.heard = true;
}

namespace {

// A sample as a float: 16-bit ones scaled exactly as the decoder would have.
float At(const float* s, long i) { return s[i]; }
float At(const int16_t* s, long i) { return AudioData::FromPcm16(s[i]); }

}  // namespace

// Mixes `v` into `out`, or with kSilent only moves it on: the same position, gain slide and end
// either way, so a headless run that reads no samples keeps the sound state of one that does.
template <bool kSilent, typename Sample>
void Mixer::WalkVoice(Voice& v, const Sample* s, float* out, int frames) {
  const AudioData& d = *v.data;
  const long length = d.frames();
  const uint64_t end = static_cast<uint64_t>(length) << 32;
  const bool stereo = d.channels == 2;
  StartHearing(v);

  int i = 0;
  while (i < frames) {
    if (v.position >= end) {
      if (!v.params.loop) break;
      v.position -= end;
      continue;
    }
    const long index = static_cast<long>(v.position >> 32);
    [[maybe_unused]] float* o = nullptr;
    if constexpr (!kSilent) o = out + 2 * i;
    if (v.step == kOne) {
      // At the mixer's rate: straight runs up to the clip's end, the block's end, or the end of
      // a gain slide.
      int run = static_cast<int>(std::min<long>(frames - i, length - index));
      if (v.slideFrames > 0) {
        run = std::min(run, v.slideFrames);
        float gl = v.gainLeft, gr = v.gainRight;
        const float dl = v.slideLeft, dr = v.slideRight;
        for (int k = 0; k < run; ++k) {
          gl += dl;
          gr += dr;
          if constexpr (!kSilent) {
            const float l = stereo ? At(s, 2 * (index + k)) : At(s, index + k);
            const float r = stereo ? At(s, 2 * (index + k) + 1) : l;
            o[2 * k] += l * gl;
            o[2 * k + 1] += r * gr;
          }
        }
        v.slideFrames -= run;
        v.gainLeft = v.slideFrames == 0 ? v.params.gainLeft : gl;
        v.gainRight = v.slideFrames == 0 ? v.params.gainRight : gr;
      } else if constexpr (!kSilent) {
        const float gl = v.gainLeft, gr = v.gainRight;
        if (stereo) {
          const Sample* p = s + 2 * index;
          for (int k = 0; k < run; ++k) {
            o[2 * k] += At(p, 2 * k) * gl;
            o[2 * k + 1] += At(p, 2 * k + 1) * gr;
          }
        } else {
          const Sample* p = s + index;
          for (int k = 0; k < run; ++k) {
            o[2 * k] += At(p, k) * gl;
            o[2 * k + 1] += At(p, k) * gr;
          }
        }
      }
      i += run;
      v.position += static_cast<uint64_t>(run) << 32;
      continue;
    }
    // Another rate: linear interpolation, one frame at a time.
    if (v.slideFrames > 0) {
      v.gainLeft += v.slideLeft;
      v.gainRight += v.slideRight;
      if (--v.slideFrames == 0) {
        v.gainLeft = v.params.gainLeft;
        v.gainRight = v.params.gainRight;
      }
    }
    if constexpr (!kSilent) {
      const float frac = static_cast<float>(v.position & 0xFFFFFFFFu) * (1.0f / 4294967296.0f);
      long next = index + 1;
      if (next >= length) next = v.params.loop ? 0 : index;
      float l, r;
      if (stereo) {
        l = At(s, 2 * index) + (At(s, 2 * next) - At(s, 2 * index)) * frac;
        r = At(s, 2 * index + 1) + (At(s, 2 * next + 1) - At(s, 2 * index + 1)) * frac;
      } else {
        l = r = At(s, index) + (At(s, next) - At(s, index)) * frac;
      }
      o[0] += l * v.gainLeft;
      o[1] += r * v.gainRight;
    }
    v.position += v.step;
    ++i;
  }
  // The clip has run out as soon as its last frame is mixed, not one block later.
  if (v.position >= end && !v.params.loop) EndVoice(v, true);
}

void Mixer::Mix(float* out, int frames) { Run(out, frames); }

void Mixer::Advance(int frames) { Run(nullptr, frames); }

void Mixer::Run(float* out, int frames) {
  {
    std::lock_guard lock(mutex_);
    applying_.swap(inbox_);
  }
  for (Command& c : applying_) Apply(c);
  applying_.clear();

  if (out) std::memset(out, 0, sizeof(float) * kChannels * static_cast<size_t>(frames));

  // The most important playing voices are heard; the rest advance unheard.
  order_.clear();
  for (size_t w = 0; w < inUse_.size(); ++w) {
    for (uint64_t bits = inUse_[w]; bits != 0; bits &= bits - 1) {
      const int i = static_cast<int>(w * 64) + std::countr_zero(bits);
      if (!voices_[i].params.paused) order_.push_back(i);
    }
  }
  std::sort(order_.begin(), order_.end(), [&](int a, int b) {
    const Voice& va = voices_[a];
    const Voice& vb = voices_[b];
    if (va.params.priority != vb.params.priority) return va.params.priority < vb.params.priority;
    return va.order < vb.order;
  });
  for (size_t k = 0; k < order_.size(); ++k) {
    Voice& v = voices_[order_[k]];
    if (static_cast<int>(k) < audibleVoices_) {
      if (out) {
        if (v.data->pcm16.empty()) {
          WalkVoice<false>(v, v.data->samples.data(), out, frames);
        } else {
          WalkVoice<false>(v, v.data->pcm16.data(), out, frames);
        }
      } else {
        WalkVoice<true, float>(v, nullptr, nullptr, frames);
      }
    } else {
      v.heard = false;
      v.fresh = false;  // when it is heard again it slides in
      SkipVoice(v, frames);
    }
  }
  if (out) {
    for (int i = 0; i < kChannels * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
  }

  if (!endedLocal_.empty() || !retiredLocal_.empty()) {
    std::lock_guard lock(mutex_);
    for (VoiceId id : endedLocal_) endedOut_.push_back(id);
    for (auto& d : retiredLocal_) retiredOut_.push_back(std::move(d));
  }
  endedLocal_.clear();
  retiredLocal_.clear();
}

}  // namespace engine
