#pragma once
// Sound files made in the tests: WAV of any sample format, and Ogg Vorbis through libvorbisenc.
#include <cstdint>
#include <vector>

namespace engine::test {

// A RIFF WAVE file of interleaved samples in [-1, 1]. `format` 1 is integer PCM, 3 is float.
std::vector<uint8_t> MakeWav(const std::vector<float>& samples, int channels, int frequency,
                             int bits = 16, int format = 1);
// An Ogg Vorbis file of the interleaved samples.
std::vector<uint8_t> MakeOgg(const std::vector<float>& samples, int channels, int frequency);
// `seconds` of a sine at `hz` and `amplitude`, mono.
std::vector<float> Sine(float hz, float seconds, int frequency, float amplitude = 0.5f);

}  // namespace engine::test
