// Ogg Vorbis through stb_vorbis, whose header brings its implementation with it.
#include <stb/stb_vorbis.h>

#include <array>
#include <climits>
#include <mutex>

#include "engine/audio/internal/AudioDecode.h"

namespace engine {

namespace {

// Ogg's page checksum: CRC-32 with polynomial 0x04C11DB7, not reflected, over the page with its
// checksum field read as zero.
uint32_t PageCrc(const uint8_t* page, size_t size) {
  static const auto table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t r = i << 24;
      for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
      t[i] = r;
    }
    return t;
  }();
  uint32_t crc = 0;
  for (size_t i = 0; i < size; ++i) {
    const uint8_t byte = (i >= 22 && i < 26) ? 0 : page[i];
    crc = (crc << 8) ^ table[((crc >> 24) ^ byte) & 0xFFu];
  }
  return crc;
}

// A sound Ogg stream is a chain of whole pages whose checksums hold, the last one flagged
// end-of-stream. The decoder itself would quietly play a file cut short or damaged audio.
bool IsWholeStream(std::span<const uint8_t> b) {
  size_t at = 0;
  bool endOfStream = false;
  while (at < b.size()) {
    if (b.size() - at < 27 || b[at] != 'O' || b[at + 1] != 'g' || b[at + 2] != 'g' ||
        b[at + 3] != 'S') {
      return false;
    }
    const size_t segments = b[at + 26];
    if (b.size() - at - 27 < segments) return false;
    size_t body = 0;
    for (size_t i = 0; i < segments; ++i) body += b[at + 27 + i];
    if (b.size() - at - 27 - segments < body) return false;
    const size_t pageSize = 27 + segments + body;
    const uint32_t stored = static_cast<uint32_t>(b[at + 22]) | (b[at + 23] << 8) |
                            (b[at + 24] << 16) | (static_cast<uint32_t>(b[at + 25]) << 24);
    if (PageCrc(b.data() + at, pageSize) != stored) return false;
    endOfStream = (b[at + 5] & 0x04) != 0;
    at += pageSize;
  }
  return endOfStream;
}

}  // namespace

DecodeResult DecodeOggVorbis(std::span<const uint8_t> bytes) {
  if (bytes.size() > static_cast<size_t>(INT_MAX)) return {nullptr, "the file is too large"};
  if (!IsWholeStream(bytes)) return {nullptr, "the Ogg stream is truncated or damaged"};
  int error = 0;
  stb_vorbis* v = nullptr;
  {
    // Opening fills a table shared by every decoder; the rest of decoding is per stream.
    static std::mutex openMutex;
    std::lock_guard lock(openMutex);
    v = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr);
  }
  if (!v) {
    return {nullptr,
            "not a readable Ogg Vorbis stream (decoder error " + std::to_string(error) + ")"};
  }
  stb_vorbis_info info = stb_vorbis_get_info(v);
  if (info.channels != 1 && info.channels != 2) {
    stb_vorbis_close(v);
    return {nullptr, "unsupported channel count " + std::to_string(info.channels)};
  }
  if (info.sample_rate < 1000 || info.sample_rate > 384000) {
    stb_vorbis_close(v);
    return {nullptr, "unsupported sample rate " + std::to_string(info.sample_rate)};
  }
  auto out = std::make_shared<AudioData>();
  out->channels = info.channels;
  out->frequency = static_cast<int>(info.sample_rate);
  unsigned total = stb_vorbis_stream_length_in_samples(v);
  if (total > 0 && total < (1u << 28))
    out->samples.reserve(static_cast<size_t>(total) * info.channels);
  float buffer[4096];
  while (true) {
    int frames = stb_vorbis_get_samples_float_interleaved(v, info.channels, buffer, 4096);
    if (frames <= 0) break;
    out->samples.insert(out->samples.end(), buffer, buffer + frames * info.channels);
  }
  int streamError = stb_vorbis_get_error(v);
  stb_vorbis_close(v);
  if (streamError >= VORBIS_invalid_setup) {
    return {nullptr,
            "the Ogg Vorbis stream is damaged (decoder error " + std::to_string(streamError) + ")"};
  }
  if (out->samples.empty()) return {nullptr, "the Ogg Vorbis stream holds no audio"};
  return {std::move(out), {}};
}

}  // namespace engine
