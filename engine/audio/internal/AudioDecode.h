#pragma once
// Decoding of sound files into PCM. WAV (integer or float PCM) and Ogg Vorbis, told apart by
// their content, never by the file name.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/ZeroedAllocator.h"

namespace engine {

// Interleaved float samples in [-1, 1], one or two channels. Shared read-only between the main
// thread and the mixing thread, so it never changes once made.
struct AudioData {
  int channels = 1;
  int frequency = 48000;
  std::vector<float> samples;
  // A 16-bit file's samples as they were read, in half the memory (the music is most of the
  // game's sound): sample i is pcm16[i] / 32768, exactly the float `samples` would hold. At most
  // one of the two is filled. Zeroed by calloc, so a decode stopped early leaves the rest
  // untouched.
  std::vector<int16_t, ZeroedAllocator<int16_t>> pcm16;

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
// samples and the error "stopped".
bool DecodeWavFile(const std::filesystem::path& file, DecodeResult& decoded,
                   const std::atomic<bool>* stop = nullptr);
// The format of a WAV file from its first bytes (`head`) and its whole size, checked as
// DecodeWav checks it; the reason when they do not tell (empty on success).
std::string ProbeWav(std::span<const uint8_t> head, size_t fileSize, AudioFormat& format);

}  // namespace engine
