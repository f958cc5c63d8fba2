// Content bundles: a folder or an archive of named assets, loaded at once or by request; the
// archive reader's checks against damaged files.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/assets/Assets.h"
#include "engine/assets/BundleWriter.h"
#include "engine/assets/Crc32.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "tests/engine/assets/TempFolder.h"
#include "tests/engine/audio/TestSounds.h"

namespace engine::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Each test starts with the same content in two forms, a loose folder and the archive packed from
// it. scene stands before resources because members initialise in declaration order, and resources
// refers to a system that lives in scene.
struct Bundles : testing::Test {
  TempFolder folder;
  Scene scene;
  Assets& resources = scene.System<Assets>();
  std::vector<uint8_t> click = MakeWav(std::vector<float>(240, 0.25f), 1, 48000);
  std::vector<uint8_t> star = MakeOgg(Sine(880, 0.1f, 48000), 1, 48000);

  // buttonClick exists both as a sound and as text, so a test can ask for one bare name under two
  // types. The archive is written beside content, not inside it, so it cannot become part of its
  // own input. If packing fails, the ASSERT makes gtest skip the test body.
  void SetUp() override {
    resources.SetRoot(folder.path());
    folder.Write("content/Sounds/buttonClick.wav", click);
    folder.Write("content/Sounds/getStar.ogg", star);
    folder.Write("content/buttonClick.json", std::string("{\"note\": 1}"));
    std::string error;
    ASSERT_TRUE(PackFolder(folder.path() / "content", folder.path() / "content.flb", error))
        << error;
  }
};

TEST_F(Bundles, FolderAndArchiveHoldTheSameNamedAssets) {
  for (const char* path : {"content", "content.flb"}) {
    SCOPED_TRACE(path);
    auto bundle = resources.LoadBundle(path);
    ASSERT_TRUE(bundle);
    // The order counts too: "Sounds/" goes before "buttonClick.json", as in a byte comparison,
    // where 'S' is 0x53 and 'b' is 0x62.
    EXPECT_EQ(bundle->AssetPaths(),
              (std::vector<std::string>{"Sounds/buttonClick.wav", "Sounds/getStar.ogg",
                                        "buttonClick.json"}));
    for (const char* name : {"buttonClick", "Sounds/buttonClick", "Sounds/buttonClick.wav"}) {
      auto clip = bundle->LoadAsset<AudioClip>(name);
      ASSERT_TRUE(clip) << name;
      EXPECT_EQ(clip->name(), "buttonClick");
      EXPECT_EQ(clip->samples(), 240);
    }
    auto note = bundle->LoadAsset<TextAsset>("buttonClick");
    ASSERT_TRUE(note) << "the same name of another type finds that type's entry";
    EXPECT_EQ(note->text, "{\"note\": 1}");
    EXPECT_TRUE(bundle->LoadAsset<AudioClip>("getStar"));
    EXPECT_FALSE(bundle->LoadAsset<AudioClip>("explosion_1"));
    // The path leads to a file that does exist, one level above the content folder, and must still
    // yield nothing.
    EXPECT_FALSE(bundle->LoadAsset<AudioClip>("../content.flb"));
  }
}

TEST_F(Bundles, AbsentBundleIsEmptyAndQuiet) {
  LogCapture log;
  EXPECT_FALSE(resources.LoadBundle("nothing.flb"));
  auto request = resources.RequestBundle("nothing.flb");
  // A request for an absent bundle still finishes: it ends up done with an empty asset, so
  // isDone() alone does not mean there is something to use.
  scene.RunFrame(kFrame);
  EXPECT_TRUE(request.isDone());
  EXPECT_FALSE(request.asset());
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(Bundles, RequestsCompleteOneFrameLater) {
  auto bundleRequest = resources.RequestBundle("content.flb");
  EXPECT_FALSE(bundleRequest.isDone());
  scene.RunFrame(kFrame);
  ASSERT_TRUE(bundleRequest.isDone());
  auto bundle = bundleRequest.asset();
  ASSERT_TRUE(bundle);

  auto clipRequest = bundle->RequestAsset<AudioClip>("getStar");
  auto missRequest = bundle->RequestAsset<AudioClip>("explosion_1");
  bundle.reset();  // a request outlives the bundle it came from
  EXPECT_FALSE(clipRequest.isDone());
  scene.RunFrame(kFrame);
  ASSERT_TRUE(clipRequest.isDone());
  ASSERT_TRUE(clipRequest.asset());
  EXPECT_EQ(clipRequest.asset()->name(), "getStar");
  EXPECT_TRUE(missRequest.isDone());
  EXPECT_FALSE(missRequest.asset());
  // Its clip can release and reload its samples though the bundle is gone.
  clipRequest.asset()->ReleaseSamples();
  EXPECT_TRUE(clipRequest.asset()->LoadSamples());
}

TEST_F(Bundles, WriterRefusesBadNames) {
  std::string error;
  EXPECT_FALSE(WriteBundle({{"../up.wav", {}}}, folder.path() / "x.flb", error));
  EXPECT_NE(error.find("unsafe"), std::string::npos);
  EXPECT_FALSE(WriteBundle({{"a.wav", {}}, {"a.wav", {}}}, folder.path() / "x.flb", error));
  EXPECT_NE(error.find("duplicate"), std::string::npos);
  // Both refused writes aimed at this path, so one look shows that neither left a file behind.
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "x.flb"));
}

// Writes a little-endian field into an archive.
void Poke(std::vector<uint8_t>& b, size_t at, uint64_t v, int bytes) {
  // Byte i takes bits 8i to 8i + 7 of v, so 7 over 4 bytes becomes 07 00 00 00. The vector does
  // not grow here: at + bytes must stay within b.
  for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// Recomputes the index checksum, so a test can hand-make an archive that is wrong elsewhere.
void Reseal(std::vector<uint8_t>& b, size_t indexEnd) {
  // The checksum covers the bytes before indexEnd and sits right behind them, so this has to run
  // after the last edit to the index.
  Poke(b, indexEnd, Crc32(b.data(), indexEnd), 4);
}

TEST_F(Bundles, DamagedArchivesAreRefusedWithTheFileNamed) {
  std::string error;
  const auto file = folder.path() / "one.flb";
  ASSERT_TRUE(WriteBundle({{"a.wav", click}}, file, error));
  const std::vector<uint8_t> good = ReadAll(file);
  // Offsets for the single entry "a.wav": 16 header bytes and 2 more put the name at 18, its 5
  // letters put the fields at 23, and 20 bytes of fields end the index at 43, where the checksum
  // starts. An entry name of another length would shift the last two.
  const size_t nameAt = 16 + 2, fieldsAt = nameAt + 5, indexEnd = fieldsAt + 20;

  struct Case {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> damage;
    const char* message;
  };
  // Damage that leaves the checksum stale has to be caught by it or by an earlier check. The
  // resealed cases match their checksum again and so reach the checks on names and positions.
  const Case cases[] = {
      {"empty file", [](auto& b) { b.clear(); }, "too short"},
      {"wrong magic", [](auto& b) { b[0] = 'X'; }, "not a bundle archive"},
      {"newer version", [](auto& b) { Poke(b, 8, 7, 4); }, "unsupported version 7"},
      {"huge count", [](auto& b) { Poke(b, 12, 0xFFFFFFFF, 4); }, "entries"},
      {"index cut short", [](auto& b) { b.resize(30); }, "cut short"},
      {"flipped name byte", [&](auto& b) { b[nameAt] ^= 1; }, "index is damaged"},
      {"unsafe name",
       [&](auto& b) {
         // Five bytes replace five, so the fields keep their place.
         std::memcpy(&b[nameAt], "../aa", 5);
         Reseal(b, indexEnd);
       },
       "unsafe name '../aa'"},
      {"data past the end",
       [&](auto& b) {
         // The second field is the data's length: 1u << 30 claims 1 GiB in a file that holds one
         // short clip.
         Poke(b, fieldsAt + 8, 1u << 30, 8);
         Reseal(b, indexEnd);
       },
       "past the end"},
      {"data over the index",
       [&](auto& b) {
         // The first field is where the data starts, and 4 lies inside the 43 bytes of header and
         // index.
         Poke(b, fieldsAt, 4, 8);
         Reseal(b, indexEnd);
       },
       "overlaps the index"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> bytes = good;
    c.damage(bytes);
    folder.Write("bad.flb", bytes);
    LogCapture log;
    log::SetStderrEnabled(false);
    EXPECT_FALSE(resources.LoadBundle("bad.flb"));
    // Switched back on before the ASSERT below, which leaves the function when it fails and would
    // keep stderr off for later tests.
    log::SetStderrEnabled(true);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("bad.flb"), std::string::npos) << log.Lines()[0].text;
    EXPECT_NE(log.Lines()[0].text.find(c.message), std::string::npos) << log.Lines()[0].text;
  }
}

// The index checksum does not cover the entries' data, so the bundle still opens and the damage
// shows when that entry is read.
TEST_F(Bundles, DamagedEntryFailsWhenRead) {
  auto bytes = ReadAll(folder.path() / "content.flb");
  bytes[bytes.size() - 3] ^= 0x10;  // inside the last entry's data
  folder.Write("bad.flb", bytes);
  auto bundle = resources.LoadBundle("bad.flb");
  ASSERT_TRUE(bundle) << "the index is intact";
  LogCapture log;
  log::SetStderrEnabled(false);
  auto last = bundle->AssetPaths().back();
  EXPECT_FALSE(bundle->LoadAsset<TextAsset>(last));
  log::SetStderrEnabled(true);
  EXPECT_TRUE(log.Contains("bad.flb': entry '" + last + "' is damaged"));
}

TEST_F(Bundles, NoSingleByteChangeGoesUnnoticed) {
  std::string error;
  const auto file = folder.path() / "small.flb";
  const std::vector<uint8_t> a = {1, 2, 3, 4, 5}, b = {9, 8, 7};
  ASSERT_TRUE(WriteBundle({{"a.bin", a}, {"b/b.bin", b}}, file, error));
  const auto good = ReadAll(file);
  log::SetStderrEnabled(false);
  for (size_t at = 0; at < good.size(); ++at) {
    auto bytes = good;
    // XOR with a nonzero value changes the byte whatever it held.
    bytes[at] ^= 0x41;
    folder.Write("flip.flb", bytes);
    auto source = detail::OpenBundleSource(folder.path() / "flip.flb", error);
    if (!source) {
      EXPECT_FALSE(error.empty()) << at;
      continue;
    }
    for (const std::string& name : source->names()) {
      std::vector<uint8_t> read;
      // A refused read is a valid outcome as well; what must not happen is a read that succeeds
      // with different bytes.
      if (source->Read(name, read, error)) {
        EXPECT_EQ(read, name == "a.bin" ? a : b) << "byte " << at << " changed " << name;
      }
    }
  }
  log::SetStderrEnabled(true);
}

}  // namespace
}  // namespace engine::test
