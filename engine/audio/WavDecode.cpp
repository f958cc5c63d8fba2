// RIFF WAVE: 8, 16, 24 and 32-bit integer PCM, 32 and 64-bit float, plain or extensible format.
#include <cstring>

#include "engine/audio/AudioDecode.h"

namespace engine {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

float Sample(const uint8_t* p, uint16_t format, int bits) {
  if (format == kFormatFloat) {
    if (bits == 32) {
      float f;
      std::memcpy(&f, p, 4);
      return f;
    }
    double d;
    std::memcpy(&d, p, 8);
    return static_cast<float>(d);
  }
  switch (bits) {
    case 8: return (static_cast<int>(p[0]) - 128) / 128.0f;
    case 16: return static_cast<int16_t>(U16(p)) / 32768.0f;
    case 24: {
      int32_t v = static_cast<int32_t>((p[0] << 8) | (p[1] << 16) | (static_cast<uint32_t>(p[2]) << 24));
      return static_cast<float>(v >> 8) / 8388608.0f;
    }
    default: return static_cast<float>(static_cast<int32_t>(U32(p)) / 2147483648.0);
  }
}

}  // namespace

DecodeResult DecodeWav(std::span<const uint8_t> bytes) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    return {nullptr, "not a RIFF WAVE file"};
  }
  const uint8_t* base = bytes.data();
  const size_t size = bytes.size();
  bool haveFormat = false;
  uint16_t format = 0, channels = 0, bits = 0, blockAlign = 0;
  uint32_t frequency = 0;
  const uint8_t* data = nullptr;
  size_t dataSize = 0;

  // Chunks follow the 12-byte header; each is padded to an even size.
  size_t at = 12;
  while (at + 8 <= size) {
    const uint8_t* chunk = base + at;
    uint32_t chunkSize = U32(chunk + 4);
    size_t bodyAt = at + 8;
    if (chunkSize > size - bodyAt) {
      if (std::memcmp(chunk, "data", 4) == 0) {
        return {nullptr, "the data chunk is truncated (" + std::to_string(size - bodyAt) + " of " +
                             std::to_string(chunkSize) + " bytes)"};
      }
      return {nullptr, "chunk '" + std::string(reinterpret_cast<const char*>(chunk), 4) +
                           "' runs past the end of the file"};
    }
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (chunkSize < 16) return {nullptr, "the format chunk is too short"};
      const uint8_t* f = base + bodyAt;
      format = U16(f);
      channels = U16(f + 2);
      frequency = U32(f + 4);
      blockAlign = U16(f + 12);
      bits = U16(f + 14);
      if (format == kFormatExtensible) {
        if (chunkSize < 40) return {nullptr, "the extensible format chunk is too short"};
        format = U16(f + 24);  // first two bytes of the sub-format GUID
      }
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      data = base + bodyAt;
      dataSize = chunkSize;
    }
    at = bodyAt + chunkSize + (chunkSize & 1u);
  }
  if (!haveFormat) return {nullptr, "no format chunk"};
  if (!data) return {nullptr, "no data chunk"};
  if (format != kFormatPcm && format != kFormatFloat) {
    return {nullptr, "unsupported sample format " + std::to_string(format)};
  }
  bool bitsOk = format == kFormatPcm ? (bits == 8 || bits == 16 || bits == 24 || bits == 32)
                                     : (bits == 32 || bits == 64);
  if (!bitsOk) return {nullptr, "unsupported sample size of " + std::to_string(bits) + " bits"};
  if (channels != 1 && channels != 2) {
    return {nullptr, "unsupported channel count " + std::to_string(channels)};
  }
  if (frequency < 1000 || frequency > 384000) {
    return {nullptr, "unsupported sample rate " + std::to_string(frequency)};
  }
  const int bytesPerSample = bits / 8;
  if (blockAlign != bytesPerSample * channels) {
    return {nullptr, "block size " + std::to_string(blockAlign) + " does not match the format"};
  }

  auto out = std::make_shared<AudioData>();
  out->channels = channels;
  out->frequency = static_cast<int>(frequency);
  const size_t frames = dataSize / blockAlign;  // a trailing partial frame is dropped
  out->samples.resize(frames * channels);
  for (size_t i = 0; i < out->samples.size(); ++i) {
    out->samples[i] = Sample(data + i * bytesPerSample, format, bits);
  }
  return {std::move(out), {}};
}

}  // namespace engine
