/*
 * Chooses the decoder by the file's leading bytes, not its extension, and returns a reason when
 * none fits.
 */
#include "engine/audio/internal/AudioDecode.h"

#include <cstring>

namespace engine {

DecodeResult DecodeAudio(std::span<const uint8_t> bytes) {
  auto startsWith = [&](const char* magic, size_t at = 0) {
    size_t n = std::strlen(magic);
    // The size is checked first: "WAVE" at 8 needs 12 bytes.
    return bytes.size() >= at + n && std::memcmp(bytes.data() + at, magic, n) == 0;
  };
  if (startsWith("RIFF") && startsWith("WAVE", 8)) return DecodeWav(bytes);
  if (startsWith("OggS")) return DecodeOggVorbis(bytes);
  if (bytes.empty()) return {nullptr, "the file is empty"};
  return {nullptr, "not a WAV or Ogg Vorbis file"};
}

}  // namespace engine
