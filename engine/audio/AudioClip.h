#pragma once
// A sound clip: a name and PCM samples decoded from a WAV or Ogg Vorbis file (or made in code).
// A clip that comes from a file can release its samples and load them again from the file.
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/internal/AssetTraits.h"
#include "engine/audio/internal/AudioDecode.h"

namespace engine {

enum class SampleState { Unloaded, Loading, Loaded, Failed };

class AudioClip {
 public:
  // Reads the clip's file again; false with the reason in `error` when it cannot.
  using Reader = AssetReader;

  // A clip from samples made in code, interleaved, one or two channels. It has no file to
  // load from again, so it keeps its samples for good.
  static std::shared_ptr<AudioClip> Create(std::string name, int channels, int frequency,
                                           std::vector<float> samples);
  // A clip decoded from an encoded file. `origin` names the file in errors; `reader` reads it
  // again after a release. Returns empty with the reason in `error` when the file is corrupt.
  static std::shared_ptr<AudioClip> Decode(std::string name, std::string origin,
                                           std::span<const uint8_t> bytes, Reader reader,
                                           std::string& error);

  // A clip of samples decoded from its file before (the assets' kept clips): what Decode of
  // the same file gives, a clip of its own over the same samples.
  static std::shared_ptr<AudioClip> Decoded(std::string name, std::string origin,
                                            std::shared_ptr<const AudioData> data, Reader reader);

  // A clip whose samples are on their way: `samples` brings them (or why they failed); until
  // then it reads Loading with the format it was opened with. `reader` loads them again after a
  // release.
  static std::shared_ptr<AudioClip> Arriving(std::string name, std::string origin,
                                             const AudioFormat& format,
                                             std::future<DecodeResult> samples, Reader reader);

  const std::string& name() const { return name_; }
  // The file it came from, or the name for a clip made in code.
  const std::string& origin() const { return origin_; }
  // Reads its file again; empty for a clip made in code.
  const Reader& reader() const { return reader_; }

  // True (the default): the clip loads its samples by itself, with the clip and again when a
  // source plays it after a release. False: whoever owns the clip loads and releases them.
  bool loadsOwnSamples = true;
  // LoadSamples decodes on a thread of its own instead of inside the call.
  bool decodeInBackground = false;

  SampleState loadState() const;
  // Loads the samples (from the file, for a released clip). True once they are loaded; with
  // decodeInBackground it returns false and the state reads Loading until the thread is done.
  bool LoadSamples();
  // Releases the samples of a clip that has a file behind it; playing voices keep theirs.
  void ReleaseSamples();
  // Why the last load failed.
  const std::string& error() const { return error_; }

  // Known once the clip was loaded at least once (kept over a release).
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  long samples() const { return frames_; }  // frames, one sample per channel each
  float length() const { return frequency_ > 0 ? static_cast<float>(frames_) / frequency_ : 0.0f; }

  // The loaded samples, for the mixer; empty unless Loaded.
  std::shared_ptr<const AudioData> data() const;

 private:
  AudioClip() = default;
  // Polling a background load changes the state from const readers, hence the mutables.
  void Adopt(std::shared_ptr<const AudioData> data) const;
  void Poll() const;

  std::string name_;
  std::string origin_;
  Reader reader_;
  mutable SampleState state_ = SampleState::Unloaded;
  mutable std::shared_ptr<const AudioData> data_;
  mutable std::future<DecodeResult> pending_;
  mutable std::string error_;
  mutable int channels_ = 0;
  mutable int frequency_ = 0;
  mutable long frames_ = 0;
};

// Clips load from resources and bundles as .wav or .ogg files.
template <>
struct AssetTraits<AudioClip> {
  static constexpr std::array<std::string_view, 2> kExtensions{".wav", ".ogg"};
  static std::shared_ptr<AudioClip> Decode(AssetFile& file, std::string& error) {
    return AudioClip::Decode(file.name, file.origin, file.bytes, file.reader, error);
  }
};

}  // namespace engine
