#pragma once
// Decoding of sound files into PCM. WAV (integer or float PCM) and Ogg Vorbis, told apart by
// their content, never by the file name.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/ZeroedAllocator.h"

namespace engine {

// A 16-bit file's samples, read like a vector: decoded into memory of their own (zeroed by
// calloc), or read where they lie in the file, mapped (a little-endian WAV's data, the music):
// then nothing is copied, and nothing is resident until the mixer plays it.
class Pcm16Samples {
 public:
  using value_type = int16_t;
  using iterator = const int16_t*;
  using const_iterator = const int16_t*;

  Pcm16Samples() = default;
  Pcm16Samples(std::initializer_list<int16_t> values) : owned_(values) {}
  Pcm16Samples& operator=(std::initializer_list<int16_t> values) {
    *this = Pcm16Samples(values);
    return *this;
  }
  // The samples in place in `mapping`, which keeps them there for as long as it lives.
  void Map(std::shared_ptr<const void> mapping, std::span<const int16_t> samples) {
    owned_.clear();
    mapping_ = std::move(mapping);
    mapped_ = samples;
  }
  bool mapped() const { return mapping_ != nullptr; }

  size_t size() const { return mapping_ ? mapped_.size() : owned_.size(); }
  bool empty() const { return size() == 0; }
  const int16_t* data() const { return mapping_ ? mapped_.data() : owned_.data(); }
  const int16_t* begin() const { return data(); }
  const int16_t* end() const { return data() + size(); }
  int16_t operator[](size_t i) const { return data()[i]; }
  bool operator==(const Pcm16Samples& other) const {
    return std::equal(begin(), end(), other.begin(), other.end());
  }
  // Filling decoded samples (never mapped ones).
  void resize(size_t n) { owned_.resize(n); }
  void push_back(int16_t v) { owned_.push_back(v); }
  int16_t* data() { return owned_.data(); }
  int16_t& operator[](size_t i) { return owned_[i]; }

 private:
  std::vector<int16_t, ZeroedAllocator<int16_t>> owned_;
  std::shared_ptr<const void> mapping_;
  std::span<const int16_t> mapped_;
};

// Interleaved float samples in [-1, 1], one or two channels. Shared read-only between the main
// thread and the mixing thread, so it never changes once made.
struct AudioData {
  int channels = 1;
  int frequency = 48000;
  std::vector<float> samples;
  // A 16-bit file's samples as they were read, in half the memory (the music is most of the
  // game's sound), or mapped: sample i is pcm16[i] / 32768, exactly the float `samples` would
  // hold. At most one of the two is filled.
  Pcm16Samples pcm16;

  size_t sampleCount() const { return samples.empty() ? pcm16.size() : samples.size(); }
  float Sample(size_t i) const { return samples.empty() ? FromPcm16(pcm16[i]) : samples[i]; }
  long frames() const { return channels > 0 ? static_cast<long>(sampleCount()) / channels : 0; }

  // Exact: a 16-bit value scaled by a power of two.
  static float FromPcm16(int16_t v) { return static_cast<float>(v) * (1.0f / 32768.0f); }
};

struct DecodeResult {
  std::shared_ptr<const AudioData> data;  // empty on failure
  std::string error;                      // why, when data is empty
};

// What a file holds, known before its samples are decoded.
struct AudioFormat {
  int channels = 0;
  int frequency = 0;
  long frames = 0;
};

// Decodes a whole WAV or Ogg Vorbis file held in memory.
DecodeResult DecodeAudio(std::span<const uint8_t> bytes);
DecodeResult DecodeWav(std::span<const uint8_t> bytes);
DecodeResult DecodeOggVorbis(std::span<const uint8_t> bytes);
// Decodes a WAV file on disk a block at a time, so the file is never held whole beside its
// samples: the same samples DecodeWav gives. Only a plain file (no format or data chunk after
// the samples, every chunk within the file, read without fault) is decoded this way; for any
// other it returns false and decodes nothing, so the caller decodes the whole file, with
// DecodeWav's result and errors. When `stop` turns true it stops between blocks, with no
// samples and the error "stopped". 16-bit samples on a little-endian machine are not decoded
// at all but mapped from the file (Pcm16Samples::Map; the desktop only): a file cut shorter
// while the game plays it would fault, as with any mapped file; the installs replace files
// rather than rewrite them.
bool DecodeWavFile(const std::filesystem::path& file, DecodeResult& decoded,
                   const std::atomic<bool>* stop = nullptr);
// The format of a WAV file from its first bytes (`head`) and its whole size, checked as
// DecodeWav checks it; the reason when they do not tell (empty on success).
std::string ProbeWav(std::span<const uint8_t> head, size_t fileSize, AudioFormat& format);

}  // namespace engine
