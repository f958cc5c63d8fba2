/*
 * Keeps a clip's samples and moves them between Unloaded, Loading, Loaded and Failed. Adopt is the
 * one way into Loaded, and Poll turns a finished background load into Loaded or Failed. Poll runs
 * only from loadState, data and LoadSamples, so a load that has ended goes unnoticed until one of
 * them is called. Even these const readers change the clip and no lock guards it, so two threads
 * must not use one clip at once.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/internal/Threads.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

// May run on a thread of its own, so it works only with the reader and its locals and never sees
// the clip.
DecodeResult ReadAndDecode(const AudioClip::Reader& reader) {
  std::vector<uint8_t> bytes;
  std::string error;
  if (!reader(bytes, error)) return {nullptr, error};
  return DecodeAudio(bytes);
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int channels, int frequency,
                                             std::vector<float> samples) {
  auto data = std::make_shared<AudioData>();
  // Any count other than 2 is taken as mono, and a frequency of zero or less becomes 48000.
  data->channels = channels == 2 ? 2 : 1;
  data->frequency = frequency > 0 ? frequency : 48000;
  data->samples = std::move(samples);
  // Cuts an incomplete last frame: 7 samples on two channels become 7 - 7 % 2 = 6, or three
  // frames.
  data->samples.resize(data->samples.size() - data->samples.size() % data->channels);
  std::shared_ptr<AudioClip> clip(new AudioClip());
  // Copied here because the next line moves the name away.
  clip->name_ = name;
  clip->origin_ = std::move(name);
  clip->Adopt(std::move(data));
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::Decode(std::string name, std::string origin,
                                             std::span<const uint8_t> bytes, Reader reader,
                                             std::string& error) {
  DecodeResult r = DecodeAudio(bytes);
  if (!r.data) {
    error = r.error;
    return nullptr;
  }
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->name_ = std::move(name);
  clip->origin_ = std::move(origin);
  clip->reader_ = std::move(reader);
  clip->Adopt(std::move(r.data));
  return clip;
}

// `data` must not be null, since Adopt reads its format. Releasing this clip drops only its own
// share of the samples.
std::shared_ptr<AudioClip> AudioClip::Decoded(std::string name, std::string origin,
                                              std::shared_ptr<const AudioData> data,
                                              Reader reader) {
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->name_ = std::move(name);
  clip->origin_ = std::move(origin);
  clip->reader_ = std::move(reader);
  clip->Adopt(std::move(data));
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::Arriving(std::string name, std::string origin,
                                               const AudioFormat& format,
                                               std::future<DecodeResult> samples, Reader reader) {
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->name_ = std::move(name);
  clip->origin_ = std::move(origin);
  clip->reader_ = std::move(reader);
  // Lets length and format be read while the samples are still loading; Adopt later replaces them
  // with the decoded values.
  clip->channels_ = format.channels;
  clip->frequency_ = format.frequency;
  clip->frames_ = format.frames;
  clip->pending_ = std::move(samples);
  clip->state_ = SampleState::Loading;
  return clip;
}

void AudioClip::Adopt(std::shared_ptr<const AudioData> data) const {
  // The fields are read before `data` is moved from; after the move it would be null.
  channels_ = data->channels;
  frequency_ = data->frequency;
  frames_ = data->frames();
  data_ = std::move(data);
  state_ = SampleState::Loaded;
  error_.clear();
}

void AudioClip::Poll() const {
  // A default-made or already consumed future may not be waited on, hence the valid() check.
  if (state_ != SampleState::Loading || !pending_.valid()) return;
  // A zero wait only asks whether the result is there and does not block the caller.
  if (pending_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
  DecodeResult r;
  try {
    // get() leaves pending_ invalid, so a result is taken just once.
    r = pending_.get();
  } catch (const std::future_error&) {
    r.error = "its load was abandoned";  // the loader went away before handing them over
  }
  if (r.data) {
    Adopt(std::move(r.data));
  } else {
    state_ = SampleState::Failed;
    error_ = r.error;
    log::Error("cannot load the audio data of '{}': {}", origin_, error_);
  }
}

SampleState AudioClip::loadState() const {
  Poll();
  return state_;
}

std::shared_ptr<const AudioData> AudioClip::data() const {
  Poll();
  return state_ == SampleState::Loaded ? data_ : nullptr;
}

bool AudioClip::LoadSamples() {
  Poll();
  if (state_ == SampleState::Loaded) return true;
  // A load under way is not started twice. A Failed clip passes both checks, so calling again
  // retries it.
  if (state_ == SampleState::Loading) return false;
  if (!reader_) {
    state_ = SampleState::Failed;
    error_ = "the clip has no file to load from";
    log::Error("cannot load the audio data of '{}': {}", origin_, error_);
    return false;
  }
  // Without threads the samples are decoded here and now.
  if (decodeInBackground && kHasThreads) {
    state_ = SampleState::Loading;
    // std::async copies the reader, so the thread does not depend on the clip's member.
    pending_ = std::async(std::launch::async, ReadAndDecode, reader_);
    return false;
  }
  DecodeResult r = ReadAndDecode(reader_);
  if (!r.data) {
    state_ = SampleState::Failed;
    error_ = r.error;
    log::Error("cannot load the audio data of '{}': {}", origin_, error_);
    return false;
  }
  Adopt(std::move(r.data));
  return true;
}

void AudioClip::ReleaseSamples() {
  if (!reader_) return;  // made in code: the samples are all there is
  // Dropping a decoding thread's future waits for it; samples arriving from elsewhere are
  // simply no longer awaited.
  pending_ = {};
  data_.reset();
  // A Failed clip becomes Unloaded too, which lets a later Play try its file again.
  state_ = SampleState::Unloaded;
}

}  // namespace engine
