/*
 * Builds small sound files in memory as byte vectors, so tests need no assets on disk. The WAV
 * writer lays out a fixed 44-byte header and then converts the samples one by one, with every
 * number going through one little-endian helper. The Ogg writer feeds the same kind of interleaved
 * samples through the Vorbis encoder and copies each finished page to the output. The sine
 * generator returns mono samples in the form that both writers take.
 */
#include "tests/engine/audio/TestSounds.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace engine::test {

namespace {

// Shifts out the low byte first, as RIFF requires: the value 0x1234 in two bytes becomes 34 12.
// Negative values arrive sign-extended, so their low bytes are already two's complement.
void Put(std::vector<uint8_t>& out, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

std::vector<uint8_t> MakeWav(const std::vector<float>& samples, int channels, int frequency,
                             int bits, int format) {
  const int bytesPer = bits / 8;
  // Each entry of `samples` is one channel's value, not a whole frame, so the channel count must
  // not be multiplied in again.
  const uint32_t dataSize = static_cast<uint32_t>(samples.size() * bytesPer);
  std::vector<uint8_t> out;
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size counts all that follows this field: "WAVE", the fmt chunk with its header, the
  // data header and the samples. For 100 values of 16 bits that is 36 + 200 = 236, in a file of
  // 244 bytes.
  Put(out, 4 + 8 + 16 + 8 + dataSize, 4);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put(out, 16, 4);
  Put(out, format, 2);
  Put(out, channels, 2);
  Put(out, frequency, 4);
  Put(out, frequency * channels * bytesPer, 4);
  Put(out, channels * bytesPer, 2);
  Put(out, bits, 2);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  Put(out, dataSize, 4);
  for (float f : samples) {
    // Without the clamp, a sample such as 1.5 would scale past the integer range and wrap to the
    // wrong sign when cut to its bytes.
    f = std::clamp(f, -1.0f, 1.0f);
    if (format == 3 && bits == 32) {
      uint32_t u;
      std::memcpy(&u, &f, 4);
      Put(out, u, 4);
    } else if (bits == 8) {
      // 8-bit WAV is unsigned with silence at 128, so -1, 0 and 1 become 1, 128 and 255.
      Put(out, static_cast<uint8_t>(std::lround(f * 127.0f) + 128), 1);
    } else {
      // Full scale is symmetric: for 16 bits it is 32767, so 0.5 gives 16383.5, rounded away from
      // zero to 16384, and -1 gives -32767, never -32768.
      const double scale = std::ldexp(1.0, bits - 1) - 1;
      Put(out, static_cast<uint64_t>(static_cast<int64_t>(std::llround(f * scale))), bytesPer);
    }
  }
  return out;
}

std::vector<uint8_t> MakeOgg(const std::vector<float>& samples, int channels, int frequency) {
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, channels, frequency, 0.6f) != 0) std::abort();
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 1);

  std::vector<uint8_t> out;
  ogg_page page;
  // The page only points into memory owned by `stream`, so its bytes must be copied before the
  // next call on that stream.
  auto writePage = [&] {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
  };
  ogg_packet header, commentPacket, codebooks;
  vorbis_analysis_headerout(&dsp, &comment, &header, &commentPacket, &codebooks);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &commentPacket);
  // A decoder needs these three packets first and in this order. The flush after them closes their
  // page early, so that audio starts on a new one.
  ogg_stream_packetin(&stream, &codebooks);
  while (ogg_stream_flush(&stream, &page) != 0) writePage();

  const long frames = static_cast<long>(samples.size()) / channels;
  long at = 0;
  bool finished = false;
  while (!finished) {
    // For 2500 frames the chunks are 1024, 1024 and 452, and then 0, which takes the end-of-stream
    // branch.
    const long chunk = std::min<long>(1024, frames - at);
    if (chunk > 0) {
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(chunk));
      for (long i = 0; i < chunk; ++i) {
        for (int c = 0; c < channels; ++c) buffer[c][i] = samples[(at + i) * channels + c];
      }
      vorbis_analysis_wrote(&dsp, static_cast<int>(chunk));
      at += chunk;
    } else {
      // Writing zero frames tells the encoder that the input has ended; it then marks its last
      // packet, which in turn sets the end flag on the last page.
      vorbis_analysis_wrote(&dsp, 0);
    }
    // One chunk may complete no block or several, so every stage is drained before more input is
    // given.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) {
          writePage();
          if (ogg_page_eos(&page)) finished = true;
        }
      }
    }
    // Pages normally come out only when full enough; after the end of input this pushes out
    // whatever is still held back.
    if (chunk <= 0 && !finished) {
      while (ogg_stream_flush(&stream, &page) != 0) {
        writePage();
        if (ogg_page_eos(&page)) finished = true;
      }
    }
  }
  // The block and the encoder state refer to `info`, so it is cleared last.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

std::vector<float> Sine(float hz, float seconds, int frequency, float amplitude) {
  // A fractional sample count is cut off, not rounded.
  std::vector<float> s(static_cast<size_t>(seconds * frequency));
  for (size_t i = 0; i < s.size(); ++i) {
    s[i] = amplitude * std::sin(2.0f * 3.14159265f * hz * static_cast<float>(i) / frequency);
  }
  return s;
}

}  // namespace engine::test
