// Assets by path: synchronous loads, requests that complete a frame later, misses and errors.
#include <gtest/gtest.h>

#include <thread>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/internal/KeptClips.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "tests/engine/assets/TempFolder.h"
#include "tests/engine/audio/TestSounds.h"

namespace engine::test {
namespace {

// Drives the asset system of real scenes over temporary folders and checks what comes back by
// content, by pointer and through the log. A Load answers at once, while a Request is handed over
// when a later RunFrame begins, so the tests count frames to see when it is done. Deleting or
// overwriting a file between two requests tells samples kept in memory from a fresh read. Where an
// error line is expected, stderr is switched off around the call and on again after it.
constexpr float kFrame = 1.0f / 60.0f;

struct ResourceLoading : testing::Test {
  TempFolder folder;
  Scene scene;
  // Members are built in declaration order, so scene has to stand above this reference. With
  // folder first of all, the scene is also destroyed before the folder it reads from.
  Assets& resources = scene.System<Assets>();
  // 480 mono samples at 48000 Hz, a hundredth of a second. Tests compare against the 480 to know
  // this sound from others.
  std::vector<uint8_t> beep = MakeWav(std::vector<float>(480, 0.5f), 1, 48000);

  void SetUp() override {
    resources.SetRoot(folder.path());
    folder.Write("SoundManager/Sounds/buttonClick.wav", beep);
    folder.Write("SoundManager/Music/backgroundMusic.ogg",
                 MakeOgg(Sine(220, 0.1f, 48000), 1, 48000));
    folder.Write("SoundManagerSettings.json", std::string(R"({"MusicFadeTime": 2.0})"));
    // The name and the opening marks are those of a WAV file but junk follows, so the file is
    // found and then fails in decoding, unlike a plain miss.
    folder.Write("Broken/noise.wav", std::string("RIFF....WAVEjunk"));
  }
};

TEST_F(ResourceLoading, LoadsByPathWithOrWithoutExtension) {
  auto wav = resources.Load<AudioClip>("SoundManager/Sounds/buttonClick");
  ASSERT_TRUE(wav);
  EXPECT_EQ(wav->name(), "buttonClick");
  EXPECT_EQ(wav->samples(), 480);
  auto ogg = resources.Load<AudioClip>("SoundManager/Music/backgroundMusic");
  ASSERT_TRUE(ogg);
  EXPECT_EQ(ogg->name(), "backgroundMusic");
  EXPECT_TRUE(resources.Load<AudioClip>("SoundManager/Sounds/buttonClick.wav"));
  auto settings = resources.Load<TextAsset>("SoundManagerSettings");
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->text, R"({"MusicFadeTime": 2.0})");
}

// Read before the scene exists, an asset is what the scene's first Load of it gets, once; a
// scene whose assets are another folder's never takes it.
TEST(AssetsReadAhead, TheFirstLoadTakesItAndNothingIsKept) {
  // No scene exists yet and no folder is named here, so the read uses the default assets folder.
  auto ahead = Assets::ReadAhead<TextAsset>("SoundManagerSettings");
  ASSERT_TRUE(ahead.outcome.asset) << ahead.outcome.error;
  const void* read = ahead.outcome.asset.get();
  {
    Scene scene;
    Assets& assets = scene.System<Assets>();
    assets.Take(std::move(ahead));
    auto first = assets.Load<TextAsset>("SoundManagerSettings");
    EXPECT_EQ(first.get(), read);
    // The first asset is still held here, so its memory can't be reused, and a different address
    // really means a second object.
    auto second = assets.Load<TextAsset>("SoundManagerSettings");
    ASSERT_TRUE(second);
    EXPECT_NE(second.get(), read);
    EXPECT_EQ(second->text, first->text);
  }
  TempFolder other;
  other.Write("SoundManagerSettings.json", std::string("{}"));
  Scene scene;
  Assets& assets = scene.System<Assets>();
  // The root is changed before the hand-over, so the asset read ahead belongs to a different
  // folder. The text "{}" then shows that the Load went to this one.
  assets.SetRoot(other.path());
  assets.Take(Assets::ReadAhead<TextAsset>("SoundManagerSettings"));
  auto loaded = assets.Load<TextAsset>("SoundManagerSettings");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->text, "{}");
}

TEST_F(ResourceLoading, MissingAssetIsEmptyAndQuiet) {
  LogCapture log;
  EXPECT_FALSE(resources.Load<AudioClip>("SoundManager/Sounds/noSuchSound"));
  EXPECT_FALSE(resources.Load<AudioClip>("SoundManagerSettings"))
      << "a file of another type is no clip";
  EXPECT_FALSE(resources.Load<TextAsset>("SoundManager"));  // a folder
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ResourceLoading, PathsThatLeaveTheFolderAreRefused) {
  // A real file is placed just outside the root. Without it "../outside" would come back empty
  // even if the path were followed.
  folder.Write("../outside.json", std::string("{}"));
  log::SetStderrEnabled(false);
  for (const char* path : {"../outside", "/etc/hostname", "a//b", "./SoundManagerSettings",
                           "SoundManager\\Sounds\\buttonClick", ""}) {
    SCOPED_TRACE(path);
    // A fresh capture for each path, so the message for one can't satisfy the check for the next.
    LogCapture log;
    EXPECT_FALSE(resources.Load<TextAsset>(path));
    EXPECT_TRUE(log.Contains("refused the resource path"));
  }
  log::SetStderrEnabled(true);
  // Written outside the temporary folder, so it is removed by hand.
  std::filesystem::remove(folder.path() / "../outside.json");
}

TEST_F(ResourceLoading, CorruptFileIsEmptyWithAnErrorNamingIt) {
  LogCapture log;
  log::SetStderrEnabled(false);
  EXPECT_FALSE(resources.Load<AudioClip>("Broken/noise"));
  log::SetStderrEnabled(true);
  // An assertion rather than an expectation, because the lines below index the first entry.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
  EXPECT_NE(log.Lines()[0].text.find("Broken/noise.wav"), std::string::npos) << log.Lines()[0].text;
}

TEST_F(ResourceLoading, ClipFromResourcesReloadsItsReleasedData) {
  auto clip = resources.Load<AudioClip>("SoundManager/Sounds/buttonClick");
  clip->ReleaseSamples();
  EXPECT_TRUE(clip->LoadSamples());
  EXPECT_EQ(clip->data()->frames(), 480);
}

// Asks in its OnFrame and records what it saw, frame by frame.
class Asker : public Cloneable<Asker> {
 public:
  // One entry per note, such as "2 update waiting": the frame number, the moment within the frame,
  // and the state of the request.
  std::vector<std::string> seen;
  AssetRequest<AudioClip> request;
  // The number of the frame that asks. Frames count from 1, so the default leaves one frame
  // without a request.
  long askAt = 2;
  void OnFrame() override {
    // Equality, not "at least", so that it asks once and later frames watch the same request.
    if (time().frameCount == askAt)
      request = scene().System<Assets>().Request<AudioClip>("SoundManager/Sounds/buttonClick");
    Note("update");
  }
  void OnAfterFrame() override { Note("late"); }
  void Note(const char* when) {
    // A request not yet made isn't valid, so the frames before askAt leave no entry.
    if (request.valid())
      seen.push_back(std::to_string(time().frameCount) + " " + when + " " +
                     (request.isDone() ? "done" : "waiting"));
  }
};

TEST_F(ResourceLoading, RequestCompletesInTheFrameAfterItsOwn) {
  auto* asker = scene.CreateObject("asker")->Add<Asker>();
  for (int i = 0; i < 4; ++i) scene.RunFrame(kFrame);
  EXPECT_EQ(asker->seen,
            (std::vector<std::string>{"2 update waiting", "2 late waiting", "3 update done",
                                      "3 late done", "4 update done", "4 late done"}));
  ASSERT_TRUE(asker->request.asset());
  EXPECT_EQ(asker->request.asset()->name(), "buttonClick");
}

// A clip asked again is the kept one: done in the frame after its own request all the same,
// a clip of its own over the same samples, not read from its file again.
TEST_F(ResourceLoading, ClipAskedAgainIsKeptAndDoneInTheNextFrame) {
  auto* first = scene.CreateObject("first")->Add<Asker>();
  auto* again = scene.CreateObject("again")->Add<Asker>();
  // Later than the four frames run first, so the first clip is complete and its file deleted
  // before this one asks.
  again->askAt = 5;
  for (int i = 0; i < 4; ++i) scene.RunFrame(kFrame);
  ASSERT_TRUE(first->request.asset());
  std::filesystem::remove(folder.path() / "SoundManager/Sounds/buttonClick.wav");
  for (int i = 0; i < 3; ++i) scene.RunFrame(kFrame);
  EXPECT_EQ(again->seen,
            (std::vector<std::string>{"5 update waiting", "5 late waiting", "6 update done",
                                      "6 late done", "7 update done", "7 late done"}));
  auto a = first->request.asset(), b = again->request.asset();
  ASSERT_TRUE(b);
  // Two clip objects, yet data() below is the same pointer: the samples are shared, the clips are
  // not.
  EXPECT_NE(a, b);
  EXPECT_EQ(b->name(), a->name());
  EXPECT_EQ(b->origin(), a->origin());
  EXPECT_EQ(b->data(), a->data());
  a->ReleaseSamples();
  EXPECT_EQ(b->loadState(), SampleState::Loaded) << "each clip's samples are its own to release";
}

// A miss, a damaged file and another folder's clip are never what a request gets later.
TEST_F(ResourceLoading, OnlyDecodedClipsOfTheFolderAreKept) {
  auto missing = resources.Request<AudioClip>("SoundManager/Sounds/later");
  auto corrupt = resources.Request<AudioClip>("Broken/noise");
  auto click = resources.Request<AudioClip>("SoundManager/Sounds/buttonClick");
  log::SetStderrEnabled(false);
  scene.RunFrame(kFrame);
  log::SetStderrEnabled(true);
  ASSERT_TRUE(click.asset());
  // Both files are good from here on. If the earlier miss or failure had been remembered, the
  // second requests would still come back empty.
  folder.Write("SoundManager/Sounds/later.wav", beep);
  folder.Write("Broken/noise.wav", beep);
  TempFolder other;
  other.Write("SoundManager/Sounds/buttonClick.wav",
              MakeWav(std::vector<float>(96, 0.25f), 1, 48000));
  auto found = resources.Request<AudioClip>("SoundManager/Sounds/later");
  auto mended = resources.Request<AudioClip>("Broken/noise");
  scene.RunFrame(kFrame);
  ASSERT_TRUE(found.asset());
  ASSERT_TRUE(mended.asset());
  EXPECT_EQ(mended.asset()->samples(), 480);
  // The same path under a new root. A length of 96 instead of 480 shows that the clip kept from
  // the old folder wasn't used.
  resources.SetRoot(other.path());
  auto otherClick = resources.Request<AudioClip>("SoundManager/Sounds/buttonClick");
  scene.RunFrame(kFrame);
  ASSERT_TRUE(otherClick.asset());
  EXPECT_EQ(otherClick.asset()->samples(), 96);
}

// Past the size kept for good, a clip's samples are kept only while a clip holds them.
TEST_F(ResourceLoading, LongClipIsKeptWhileHeld) {
  // Sized from the limit itself, so the test follows if the limit changes: one sample for each
  // byte of it, and samples wider than a byte take the clip past it.
  folder.Write("SoundManager/Sounds/long.wav",
               MakeWav(std::vector<float>(KeptClips::kShortBytes, 0.1f), 1, 48000));
  auto held = resources.Request<AudioClip>("SoundManager/Sounds/long");
  scene.RunFrame(kFrame);
  ASSERT_TRUE(held.asset());
  std::filesystem::remove(folder.path() / "SoundManager/Sounds/long.wav");
  auto again = resources.Request<AudioClip>("SoundManager/Sounds/long");
  scene.RunFrame(kFrame);
  ASSERT_TRUE(again.asset());
  EXPECT_EQ(again.asset()->data(), held.asset()->data());
  // Each request holds its clip and each clip the shared samples, so both must be let go before
  // the samples can be dropped.
  held = {};
  again = {};
  auto gone = resources.Request<AudioClip>("SoundManager/Sounds/long");
  scene.RunFrame(kFrame);
  EXPECT_TRUE(gone.isDone());
  EXPECT_FALSE(gone.asset()) << "read again, and the file is gone";
}

TEST_F(ResourceLoading, RequestBetweenFramesCompletesInTheNextFrame) {
  auto request = resources.Request<TextAsset>("SoundManagerSettings");
  // Gives a background read time to finish. Without the wait, the check below could pass merely
  // because the work was still going on.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(request.isDone()) << "a finished load still waits for a frame to begin";
  EXPECT_FALSE(request.asset());
  scene.RunFrame(kFrame);
  EXPECT_TRUE(request.isDone());
  EXPECT_TRUE(request.asset());
}

TEST_F(ResourceLoading, RequestsForMissingOrCorruptFilesCompleteEmpty) {
  auto missing = resources.Request<AudioClip>("SoundManager/Sounds/nothing");
  auto corrupt = resources.Request<AudioClip>("Broken/noise");
  auto unsafe = resources.Request<AudioClip>("../../etc/passwd");
  // The capture begins after the three requests, so the messages found in it were logged during
  // the frame, not at the time of asking.
  LogCapture log;
  log::SetStderrEnabled(false);
  scene.RunFrame(kFrame);
  log::SetStderrEnabled(true);
  for (auto* r : {&missing, &corrupt, &unsafe}) {
    EXPECT_TRUE(r->isDone());
    EXPECT_FALSE(r->asset());
  }
  // A miss carries no error text while a damaged file does. That is how a caller tells the two
  // empty results apart.
  EXPECT_TRUE(missing.error().empty());
  EXPECT_NE(corrupt.error().find("noise.wav"), std::string::npos) << corrupt.error();
  EXPECT_EQ(log.Count("noise.wav"), 1) << "logged once, when handed over";
  EXPECT_TRUE(log.Contains("refused the resource path"));
}

TEST_F(ResourceLoading, WindowedRequestsCompleteWhenReadyButNeverInTheirFrame) {
  // The other tests run headless, where a single frame is enough to complete a request. With this
  // off, a frame doesn't wait for the load, so the number of frames needed varies.
  scene.application().headless = false;
  scene.RunFrame(kFrame);
  const long asked = scene.time().frameCount;
  auto request = resources.Request<AudioClip>("SoundManager/Music/backgroundMusic");
  // Zero means not done yet, which can't be mistaken for a frame number as one frame has already
  // run.
  long doneAt = 0;
  // Gives up after 500 tries of at least 2 ms, about a second. doneAt then stays 0 and the
  // comparison with asked fails instead of the test hanging.
  for (int i = 0; i < 500 && !doneAt; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    scene.RunFrame(kFrame);
    if (request.isDone()) doneAt = scene.time().frameCount;
  }
  EXPECT_GT(doneAt, asked);
  EXPECT_TRUE(request.asset());
}

TEST_F(ResourceLoading, SceneCanGoWhileRequestsAreInFlight) {
  // Made on the heap so that it can be destroyed while the request is still in scope.
  auto* other = new Scene();
  other->System<Assets>().SetRoot(folder.path());
  auto request = other->System<Assets>().Request<AudioClip>("SoundManager/Music/backgroundMusic");
  // No frame has run, so the request was never handed over. Its handle must still answer after the
  // scene is gone, and the answer stays "not done".
  delete other;
  EXPECT_FALSE(request.isDone());
}

}  // namespace
}  // namespace engine::test
