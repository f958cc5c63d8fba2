// The sound file decoders: any bytes as a WAV or Ogg Vorbis file. Decoding must never crash;
// a refusal says why, and what decodes is one or two channels of whole frames.
#include <cstdint>
#include <cstdlib>

#include "engine/audio/internal/AudioDecode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::DecodeResult r = engine::DecodeAudio({data, size});
  if (!r.data) {
    if (r.error.empty()) abort();
    return 0;
  }
  const int channels = r.data->channels;
  if (channels != 1 && channels != 2) abort();
  if (r.data->sampleCount() % channels != 0 || r.data->frequency <= 0) abort();
  return 0;
}
