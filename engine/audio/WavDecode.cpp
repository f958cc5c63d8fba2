// RIFF WAVE: 8, 16, 24 and 32-bit integer PCM, 32 and 64-bit float, plain or extensible format.
#include <bit>
#include <cstring>
#include <fstream>
#include <vector>

#ifndef __EMSCRIPTEN__
#endif

#include "engine/audio/internal/AudioDecode.h"
#include "engine/core/internal/MappedFile.h"

namespace engine {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
  // Each byte is widened before its shift, because a byte promoted to int and shifted by 24 could
  // run into the sign bit.
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// Reads bits / 8 bytes at `p`. It checks nothing itself: the format and size must have passed
// ReadLayout, since any float that is not 32-bit is read as 64-bit and any other integer size as
// 32-bit.
float Sample(const uint8_t* p, uint16_t format, int bits) {
  if (format == kFormatFloat) {
    if (bits == 32) {
      float f;
      // Copied rather than cast, as `p` may not be aligned for a float.
      std::memcpy(&f, p, 4);
      return f;
    }
    double d;
    std::memcpy(&d, p, 8);
    return static_cast<float>(d);
  }
  switch (bits) {
    case 8:
      // 8-bit samples are unsigned with silence at 128: 0 becomes -1, 128 becomes 0 and 255 about
      // 0.992.
      return (static_cast<int>(p[0]) - 128) / 128.0f;
    case 16:
      return static_cast<int16_t>(U16(p)) / 32768.0f;
    case 24: {
      // The three bytes fill the top of the word so that the shift back down by 8 extends the
      // sign: FF FF FF becomes 0xFFFFFF00, then -1.
      int32_t v =
          static_cast<int32_t>((p[0] << 8) | (p[1] << 16) | (static_cast<uint32_t>(p[2]) << 24));
      return static_cast<float>(v >> 8) / 8388608.0f;
    }
    default:
      return static_cast<float>(static_cast<int32_t>(U32(p)) / 2147483648.0);
  }
}

// Where a file's format and samples are. `bytes` are the file's first bytes, `fileSize` its
// whole size; with `wholeFile` every chunk is walked, otherwise the walk ends once the format
// and the data were found (the samples need not be in `bytes`).
struct WavLayout {
  uint16_t format = 0, channels = 0, bits = 0, blockAlign = 0;
  uint32_t frequency = 0;
  size_t dataAt = 0, dataSize = 0;
};

// 16-bit integer samples are kept as they are (AudioData::pcm16).
bool KeepsPcm16(const WavLayout& layout) {
  return layout.format != kFormatFloat && layout.bits == 16;
}

// Returns an empty string on success, otherwise the reason, in which case `out` may be partly
// filled. When a whole walk meets a second format or data chunk, the later one wins. Success
// guarantees a known sample format, one or two channels and a blockAlign of at least 1, so callers
// divide by it unchecked.
std::string ReadLayout(std::span<const uint8_t> bytes, size_t fileSize, bool wholeFile,
                       WavLayout& out) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    return "not a RIFF WAVE file";
  }
  const uint8_t* base = bytes.data();
  bool haveFormat = false, haveData = false;
  // Chunks follow the 12-byte header; each is padded to an even size.
  size_t at = 12;
  // Fewer than 8 bytes left at the end cannot hold a chunk header and are ignored.
  while (at + 8 <= fileSize && (wholeFile || !haveFormat || !haveData)) {
    // Possible only when `bytes` is just the head of a larger file.
    if (at + 8 > bytes.size())
      return "the header is longer than " + std::to_string(bytes.size()) + " bytes";
    const uint8_t* chunk = base + at;
    uint32_t chunkSize = U32(chunk + 4);
    size_t bodyAt = at + 8;
    // Compared by subtraction, which cannot wrap because the loop condition keeps bodyAt within
    // fileSize, whereas adding a huge chunkSize could overflow a 32-bit size_t.
    if (chunkSize > fileSize - bodyAt) {
      if (std::memcmp(chunk, "data", 4) == 0) {
        return "the data chunk is truncated (" + std::to_string(fileSize - bodyAt) + " of " +
               std::to_string(chunkSize) + " bytes)";
      }
      return "chunk '" + std::string(reinterpret_cast<const char*>(chunk), 4) +
             "' runs past the end of the file";
    }
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (chunkSize < 16) return "the format chunk is too short";
      // The chunk fits the file, but its fields are read here, so it must also lie in the bytes at
      // hand.
      if (bodyAt + chunkSize > bytes.size()) return "the format chunk is past the header";
      const uint8_t* f = base + bodyAt;
      out.format = U16(f);
      out.channels = U16(f + 2);
      out.frequency = U32(f + 4);
      out.blockAlign = U16(f + 12);
      out.bits = U16(f + 14);
      if (out.format == kFormatExtensible) {
        if (chunkSize < 40) return "the extensible format chunk is too short";
        out.format = U16(f + 24);  // first two bytes of the sub-format GUID
      }
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // Only the place is noted, so a head that ends before the samples is enough.
      out.dataAt = bodyAt;
      out.dataSize = chunkSize;
      haveData = true;
    }
    // An odd size skips one padding byte: a 5-byte body at 20 puts the next chunk at 26.
    at = bodyAt + chunkSize + (chunkSize & 1u);
  }
  if (!haveFormat) return "no format chunk";
  if (!haveData) return "no data chunk";
  if (out.format != kFormatPcm && out.format != kFormatFloat) {
    return "unsupported sample format " + std::to_string(out.format);
  }
  bool bitsOk = out.format == kFormatPcm
                    ? (out.bits == 8 || out.bits == 16 || out.bits == 24 || out.bits == 32)
                    : (out.bits == 32 || out.bits == 64);
  if (!bitsOk) return "unsupported sample size of " + std::to_string(out.bits) + " bits";
  if (out.channels != 1 && out.channels != 2) {
    return "unsupported channel count " + std::to_string(out.channels);
  }
  if (out.frequency < 1000 || out.frequency > 384000) {
    return "unsupported sample rate " + std::to_string(out.frequency);
  }
  // 16-bit stereo must give 16 / 8 * 2 = 4. This also proves that samples are packed without gaps,
  // as the decoders step through them by bits / 8.
  if (out.blockAlign != out.bits / 8 * out.channels) {
    return "block size " + std::to_string(out.blockAlign) + " does not match the format";
  }
  return {};
}

// The samples where they lie in the file, when they can be read as they are there.
bool MapPcm16(const std::filesystem::path& file, const WavLayout& layout, size_t count,
              AudioData& out) {
  // WAV samples are little-endian, so a big-endian machine has to go through the byte-wise copy.
  if constexpr (std::endian::native != std::endian::little) return false;
  // The samples are read through an int16_t pointer, which needs an even offset. With no samples
  // there is nothing to map.
  if (layout.dataAt % alignof(int16_t) != 0 || count == 0) return false;
  // Read ahead into the page cache now, so the mixer's thread does not wait on the disk.
  MappedFile mapped = MapWholeFile(file.string(), true);
  // A file cut shorter since its head was read keeps to the copy that stops at its end.
  if (!mapped || mapped.bytes.size() < layout.dataAt + count * sizeof(int16_t)) return false;
  // The pointer is taken before the mapping is handed over; the mapping then keeps these bytes
  // alive for as long as `out` holds it.
  const auto* samples = reinterpret_cast<const int16_t*>(mapped.bytes.data() + layout.dataAt);
  out.pcm16.Map(std::move(mapped.mapping), {samples, count});
  return true;
}

}  // namespace

DecodeResult DecodeWav(std::span<const uint8_t> bytes) {
  WavLayout layout;
  if (std::string error = ReadLayout(bytes, bytes.size(), true, layout); !error.empty()) {
    return {nullptr, error};
  }
  const int bytesPerSample = layout.bits / 8;
  const uint8_t* data = bytes.data() + layout.dataAt;
  auto out = std::make_shared<AudioData>();
  out->channels = layout.channels;
  out->frequency = static_cast<int>(layout.frequency);
  // With a blockAlign of 4, 10 data bytes make 2 frames, which is 4 stereo samples.
  const size_t frames = layout.dataSize / layout.blockAlign;  // a trailing partial frame is dropped
  const size_t count = frames * layout.channels;
  if (KeepsPcm16(layout)) {
    out->pcm16.resize(count);
    for (size_t i = 0; i < count; ++i) out->pcm16[i] = static_cast<int16_t>(U16(data + 2 * i));
    return {std::move(out), {}};
  }
  out->samples.resize(count);
  for (size_t i = 0; i < count; ++i) {
    out->samples[i] = Sample(data + i * bytesPerSample, layout.format, layout.bits);
  }
  return {std::move(out), {}};
}

// Reads the head, checks the chunks after the samples, then maps the samples or copies them in
// blocks. True means `decoded` was set, which includes the "stopped" result; on false it is left
// untouched.
bool DecodeWavFile(const std::filesystem::path& file, DecodeResult& decoded,
                   const std::atomic<bool>* stop) {
  std::error_code ec;
  // On failure this value is meaningless; `ec` is tested before it is used.
  const size_t fileSize = static_cast<size_t>(std::filesystem::file_size(file, ec));
  std::ifstream in(file, std::ios::binary);
  if (ec || !in) return false;
  constexpr size_t kHead = 64 * 1024;
  std::vector<uint8_t> head(std::min(fileSize, kHead));
  if (!in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()))) {
    return false;
  }
  WavLayout layout;
  // Every refusal, even a format chunk beyond the head, only sends the caller to the whole-file
  // decode, which finds the exact error.
  if (!ReadLayout(head, fileSize, false, layout).empty()) return false;
  // The chunks after the samples, as the whole walk would meet them: only ones it skips.
  for (size_t at = layout.dataAt + layout.dataSize + (layout.dataSize & 1u); at + 8 <= fileSize;) {
    uint8_t chunk[8];
    in.clear();
    in.seekg(static_cast<std::streamoff>(at));
    if (!in.read(reinterpret_cast<char*>(chunk), 8)) return false;
    const uint32_t size = U32(chunk + 4);
    // A later format or data chunk would replace the earlier one in DecodeWav's whole walk, so the
    // samples found here might not be the ones it gives.
    if (size > fileSize - (at + 8) || std::memcmp(chunk, "fmt ", 4) == 0 ||
        std::memcmp(chunk, "data", 4) == 0) {
      return false;
    }
    at += 8 + size + (size & 1u);
  }
  const size_t bytesPerSample = layout.bits / 8;
  auto out = std::make_shared<AudioData>();
  out->channels = layout.channels;
  out->frequency = static_cast<int>(layout.frequency);
  const size_t frames = layout.dataSize / layout.blockAlign;  // a trailing partial frame is dropped
  const size_t count = frames * layout.channels;
  const bool pcm16 = KeepsPcm16(layout);
  // Asked before mapping too, since that path never reaches the loop below. Relaxed order is
  // enough: the flag announces no other data.
  if (stop && stop->load(std::memory_order_relaxed)) {
    decoded = {nullptr, "stopped"};
    return true;
  }
  // When mapping is refused `out` still has no samples, and the block copy fills it.
  if (pcm16 && MapPcm16(file, layout, count, *out)) {
    decoded = {std::move(out), {}};
    return true;
  }
  if (pcm16) {
    out->pcm16.resize(count);
  } else {
    out->samples.resize(count);
  }
  in.clear();
  in.seekg(static_cast<std::streamoff>(layout.dataAt));
  // Rounded down to whole frames so that no sample straddles two reads: 24-bit stereo has a
  // blockAlign of 6, giving 10922 * 6 = 65532 bytes.
  std::vector<uint8_t> block(kHead / layout.blockAlign * layout.blockAlign);
  size_t done = 0;
  while (done < count) {
    if (stop && stop->load(std::memory_order_relaxed)) {
      decoded = {nullptr, "stopped"};
      return true;
    }
    // Counted in samples, not frames; the last block takes only what remains, leaving a trailing
    // partial frame unread.
    const size_t n = std::min(block.size() / bytesPerSample, count - done);
    if (!in.read(reinterpret_cast<char*>(block.data()),
                 static_cast<std::streamsize>(n * bytesPerSample))) {
      // The samples copied so far are discarded with `out`.
      return false;
    }
    if (pcm16) {
      int16_t* to = out->pcm16.data() + done;
      for (size_t i = 0; i < n; ++i) to[i] = static_cast<int16_t>(U16(block.data() + 2 * i));
    } else {
      float* to = out->samples.data() + done;
      for (size_t i = 0; i < n; ++i) {
        to[i] = Sample(block.data() + i * bytesPerSample, layout.format, layout.bits);
      }
    }
    done += n;
  }
  decoded = {std::move(out), {}};
  return true;
}

// `format` is written only on success. The frame count drops a trailing partial frame, as the
// decoders do.
std::string ProbeWav(std::span<const uint8_t> head, size_t fileSize, AudioFormat& format) {
  WavLayout layout;
  if (std::string error = ReadLayout(head, fileSize, false, layout); !error.empty()) return error;
  format.channels = layout.channels;
  format.frequency = static_cast<int>(layout.frequency);
  format.frames = static_cast<long>(layout.dataSize / layout.blockAlign);
  return {};
}

}  // namespace engine
