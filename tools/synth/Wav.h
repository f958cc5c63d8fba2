#pragma once
// 16-bit PCM WAV files: what the synthesiser writes and its checks read back.
#include <optional>
#include <string>
#include <vector>

namespace synth {

struct Audio {
  int channels = 1;
  int sampleRate = 48000;
  std::vector<float> samples;  // interleaved, -1..1
  size_t frames() const { return channels > 0 ? samples.size() / channels : 0; }
  float Sample(size_t frame, int channel) const { return samples[frame * channels + channel]; }
};

// Writes through a temporary file and a rename, so an interrupted build never leaves half a
// file behind. False with `error` set on failure.
bool WriteWav(const std::string& path, const Audio& audio, std::string* error);
// Reads a 16-bit PCM file; empty with `error` naming the file and the fault.
std::optional<Audio> ReadWav(const std::string& path, std::string* error);

}  // namespace synth
