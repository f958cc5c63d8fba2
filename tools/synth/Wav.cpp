/*
 * Converts between float audio and 16-bit PCM WAV bytes, holding the whole file in memory both
 * ways. Writing builds the header and samples in a string, saves it under a temporary name and
 * renames it into place. Reading walks the chunks until it meets the sample data, which must
 * follow a format chunk. The byte helpers fix little-endian order whatever the host uses.
 */
#include "tools/synth/Wav.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace synth {

namespace {

void Put16(std::string& out, uint16_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>(v >> 8));
}
void Put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
uint32_t Get32(const std::string& s, size_t at) {
  uint32_t v = 0;
  // The unsigned cast stops bytes of 0x80 and above from sign-extending and setting the higher
  // bits.
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
  return v;
}
uint16_t Get16(const std::string& s, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(s[at]) |
                               (static_cast<unsigned char>(s[at + 1]) << 8));
}

}  // namespace

bool WriteWav(const std::string& path, const Audio& audio, std::string* error) {
  uint32_t dataBytes = static_cast<uint32_t>(audio.samples.size() * 2);
  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  // Counts everything after this field: the 44-byte header less its first 8 bytes, plus the
  // samples.
  Put32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, static_cast<uint16_t>(audio.channels));
  Put32(out, static_cast<uint32_t>(audio.sampleRate));
  Put32(out, static_cast<uint32_t>(audio.sampleRate * audio.channels * 2));
  Put16(out, static_cast<uint16_t>(audio.channels * 2));
  Put16(out, 16);
  out += "data";
  Put32(out, dataBytes);
  for (float x : audio.samples) {
    // Clamping first keeps loud samples from wrapping round: 1.7 becomes 32767, not a negative
    // value. The scale is symmetric, so -32768 is never written.
    long v = std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f);
    Put16(out, static_cast<uint16_t>(static_cast<int16_t>(v)));
  }

  std::string temp = path + ".part";
  {
    std::ofstream f(temp, std::ios::binary | std::ios::trunc);
    f.write(out.data(), static_cast<std::streamsize>(out.size()));
    // Pushes buffered bytes out before the check, so a late write failure is caught while the old
    // file is still untouched. The scope then closes the stream before the rename.
    f.flush();
    if (!f) {
      if (error) *error = "cannot write " + temp;
      std::remove(temp.c_str());
      return false;
    }
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    if (error) *error = "cannot rename " + temp + " to " + path + ": " + std::strerror(errno);
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

std::optional<Audio> ReadWav(const std::string& path, std::string* error) {
  auto fail = [&](const std::string& what) -> std::optional<Audio> {
    if (error) *error = path + ": " + what;
    return std::nullopt;
  };
  std::ifstream f(path, std::ios::binary);
  if (!f) return fail("cannot open");
  std::string s((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  if (s.size() < 12 || s.compare(0, 4, "RIFF") != 0 || s.compare(8, 4, "WAVE") != 0)
    return fail("not a RIFF/WAVE file");

  Audio audio;
  bool haveFormat = false;
  size_t at = 12;
  while (at + 8 <= s.size()) {
    std::string id = s.substr(at, 4);
    uint32_t size = Get32(s, at + 4);
    size_t body = at + 8;
    // Guarantees that the whole chunk body is in memory, so the reads below need no bounds checks
    // beyond the minimum format size.
    if (body + size > s.size()) return fail("chunk '" + id + "' runs past the end of the file");
    if (id == "fmt ") {
      if (size < 16) return fail("format chunk too short");
      if (Get16(s, body) != 1) return fail("not PCM");
      audio.channels = Get16(s, body + 2);
      audio.sampleRate = static_cast<int>(Get32(s, body + 4));
      if (Get16(s, body + 14) != 16) return fail("not 16-bit");
      if (audio.channels < 1) return fail("no channels");
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat) return fail("data before the format chunk");
      // An odd last byte is dropped, and an empty chunk succeeds with no samples.
      audio.samples.resize(size / 2);
      for (size_t i = 0; i < audio.samples.size(); ++i)
        audio.samples[i] = static_cast<int16_t>(Get16(s, body + 2 * i)) / 32767.0f;
      return audio;
    }
    // Chunks are padded to even length: a size of 5 moves on by 8 + 5 + 1 = 14 bytes.
    at = body + size + (size & 1);
  }
  return fail("no data chunk");
}

}  // namespace synth
