// A WAV file decoded a block at a time from disk gives exactly what decoding the whole file
// gives; a file of any other layout is left to the whole decode (DecodeWavFile says false); told
// to stop, it stops.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/internal/AudioDecode.h"
#include "tests/engine/audio/TestSounds.h"

namespace engine {
namespace {

using test::MakeWav;

// Writes WAV files, sound and damaged, to a temporary file and compares DecodeWavFile, which reads
// from disk, with DecodeWav on the same bytes in memory. The helpers patch or extend the bytes
// that MakeWav gives: PutU32 overwrites four bytes in place, lowest first as RIFF stores them, and
// Append adds a chunk at the end. Where DecodeWavFile returns false it must leave no data; where
// it returns true, its format and samples must equal the whole decode's. The last test checks that
// mapped 16-bit samples stay readable once their file is removed.
void PutU32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
// Adds the id, the body's size and the body. RIFF chunks start at even offsets, so an odd body
// gets a zero byte after it that the size doesn't count: three bytes are stored as four with size
// 3. The id needs at least four characters. The RIFF size at the head of the file stays as it was.
void Append(std::vector<uint8_t>& b, const char* id, std::vector<uint8_t> body) {
  b.insert(b.end(), id, id + 4);
  const size_t at = b.size();
  b.resize(at + 4);
  PutU32(b, at, static_cast<uint32_t>(body.size()));
  const bool odd = body.size() % 2 == 1;
  b.insert(b.end(), body.begin(), body.end());
  if (odd) b.push_back(0);
}

TEST(WavFileTest, BlockByBlockAsWholeOrLeftToTheWholeDecode) {
  std::vector<float> many(300001);  // more than one block, odd: mono
  // Steps of 0.001 from -1 to 1, both ends included, so full scale is tested in each format.
  for (size_t i = 0; i < many.size(); ++i) many[i] = static_cast<float>(i % 2001) / 1000.0f - 1.0f;
  const std::vector<float> stereo(many.begin(), many.end() - 1);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    // What DecodeWavFile must return for these bytes.
    bool blockByBlock;
  };
  std::vector<Case> cases = {
      {"16-bit stereo", MakeWav(stereo, 2, 48000), true},
      {"8-bit mono", MakeWav(many, 1, 22050, 8), true},
      {"24-bit mono", MakeWav(many, 1, 44100, 24), true},
      {"32-bit integer stereo", MakeWav(stereo, 2, 48000, 32), true},
      {"32-bit float stereo", MakeWav(stereo, 2, 48000, 32, 3), true},
      {"no samples", MakeWav({}, 1, 48000), true},
  };
  {
    Case c{"a list chunk of odd size after the samples", MakeWav(stereo, 2, 48000), true};
    Append(c.bytes, "LIST", {'a', 'b', 'c'});
    cases.push_back(std::move(c));
  }
  {
    Case c{"a trailing part of a frame", MakeWav(stereo, 2, 48000), true};
    c.bytes.push_back(7);
    // Byte 40 holds the size of the samples, after the 12-byte RIFF head, the 24-byte format chunk
    // and the id "data". It becomes 600001: 150000 stereo frames of four bytes and one byte over.
    PutU32(c.bytes, 40, static_cast<uint32_t>(stereo.size() * 2 + 1));
    cases.push_back(std::move(c));
  }
  {
    Case c{"a second format chunk after the samples", MakeWav(stereo, 2, 48000), false};
    // Bytes 20 to 35 are the body of the file's own format chunk, so the second one is a valid
    // repeat.
    Append(c.bytes, "fmt ", std::vector<uint8_t>(c.bytes.begin() + 20, c.bytes.begin() + 36));
    cases.push_back(std::move(c));
  }
  {
    Case c{"a chunk running past the end", MakeWav(stereo, 2, 48000), false};
    Append(c.bytes, "LIST", {1, 2, 3, 4});
    // The last eight bytes are the chunk's size and its four-byte body, so this makes the size
    // claim 400 bytes where 4 follow.
    PutU32(c.bytes, c.bytes.size() - 8, 400);
    cases.push_back(std::move(c));
  }
  {
    Case c{"the samples cut short", MakeWav(stereo, 2, 48000), false};
    // The header still claims the full 600000 bytes of samples.
    c.bytes.resize(c.bytes.size() - 1000);
    cases.push_back(std::move(c));
  }
  cases.push_back({"not a WAV file", std::vector<uint8_t>(100, 'x'), false});

  // The process id keeps test runs going on at the same time from writing over each other's file.
  const std::filesystem::path file =
      testing::TempDir() + "flightline-wav-file-" + std::to_string(::getpid()) + ".wav";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before it is decoded. Opening it again cuts off the case before.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(c.bytes.data()),
               static_cast<std::streamsize>(c.bytes.size()));
    DecodeResult blocks;
    ASSERT_EQ(DecodeWavFile(file, blocks), c.blockByBlock);
    if (!c.blockByBlock) {
      EXPECT_FALSE(blocks.data);
      continue;
    }
    const DecodeResult whole = DecodeWav(c.bytes);
    ASSERT_TRUE(whole.data) << whole.error;
    ASSERT_TRUE(blocks.data);
    EXPECT_EQ(blocks.data->channels, whole.data->channels);
    EXPECT_EQ(blocks.data->frequency, whole.data->frequency);
    ASSERT_EQ(blocks.data->samples.size(), whole.data->samples.size());
    EXPECT_EQ(blocks.data->pcm16, whole.data->pcm16);
    // An empty vector's data() may be null, which memcmp must not be given even for zero bytes.
    if (whole.data->samples.empty()) continue;
    EXPECT_EQ(std::memcmp(blocks.data->samples.data(), whole.data->samples.data(),
                          whole.data->samples.size() * sizeof(float)),
              0);
  }
  // Told to stop (its scene ended): between blocks, with no samples.
  const std::vector<uint8_t> bytes = MakeWav(stereo, 2, 48000);
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  const std::atomic<bool> stop{true};
  DecodeResult stopped;
  // True although there is no data: false would send the caller on to the whole decode, which a
  // stop is meant to spare.
  EXPECT_TRUE(DecodeWavFile(file, stopped, &stop));
  EXPECT_FALSE(stopped.data);
  EXPECT_EQ(stopped.error, "stopped");
  std::filesystem::remove(file);
}

// 16-bit samples are read where they lie in the file, not copied: the same samples, kept
// readable by the mapping after the file itself is gone.
TEST(WavFileTest, SixteenBitSamplesAreMappedAndOutliveTheirFile) {
  std::vector<float> tone(96001);
  for (size_t i = 0; i < tone.size(); ++i) tone[i] = static_cast<float>(i % 301) / 150.0f - 1.0f;
  const std::vector<uint8_t> bytes = MakeWav(tone, 1, 48000);
  const std::filesystem::path file =
      testing::TempDir() + "flightline-wav-mapped-" + std::to_string(::getpid()) + ".wav";
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  DecodeResult mapped;
  ASSERT_TRUE(DecodeWavFile(file, mapped));
  // Removed before any sample is compared. On POSIX systems a mapping keeps the file's contents
  // until it is unmapped, so the reads below still work.
  std::filesystem::remove(file);
  ASSERT_TRUE(mapped.data) << mapped.error;
  EXPECT_TRUE(mapped.data->pcm16.mapped());
  const DecodeResult whole = DecodeWav(bytes);
  ASSERT_TRUE(whole.data) << whole.error;
  // The whole decode starts from bytes in memory, so it has no file to map.
  EXPECT_FALSE(whole.data->pcm16.mapped());
  ASSERT_EQ(mapped.data->pcm16.size(), tone.size());
  EXPECT_EQ(mapped.data->pcm16, whole.data->pcm16);
  // Reads the last sample through the accessor as well, at the far end of the mapping.
  EXPECT_EQ(mapped.data->Sample(tone.size() - 1), whole.data->Sample(tone.size() - 1));
}

}  // namespace
}  // namespace engine
