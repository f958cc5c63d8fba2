// The stroke's soft cues: a drawing note each 2.5 units of the stroke, a step higher each time
// up to the last, then the launch at the release.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/audio/SoundCues.h"
#include "tests/game/play/PlayFixture.h"

namespace game::testing {
namespace {

class StrokeSoundsTest : public PlayFixture {
 protected:
  // The cues started over a straight stroke of `moves` points one unit apart, in order.
  std::vector<std::string> CuesOver(int moves) {
    StartLevel(1, /*empty=*/true);
    Frames();
    // Whatever still plays from before is no part of this stroke.
    std::vector<SoundManager::Sound> seen = SoundManager::Instance()->sounds();
    std::vector<std::string> cues;
    auto note = [&] {
      for (const SoundManager::Sound& s : SoundManager::Instance()->sounds()) {
        if (std::find(seen.begin(), seen.end(), s) != seen.end()) continue;
        seen.push_back(s);
        if (cues::IsCue(s->Name)) cues.push_back(s->Name);
      }
    };
    Press(kLauncherPosition);
    Frames();
    for (int i = 1; i <= moves; ++i) {
      Move(kLauncherPosition + engine::Vec3(0, 0, static_cast<float>(i)));
      Frames();
      note();
    }
    Release(kLauncherPosition + engine::Vec3(0, 0, static_cast<float>(moves)));
    Frames();
    note();
    return cues;
  }
};

TEST_F(StrokeSoundsTest, NotesRiseWithTheStrokesLengthThenTheLaunch) {
  const struct {
    int moves;
    std::vector<std::string> cues;
  } cases[] = {
      {2, {"cue_launch"}},
      {12, {"cue_draw1", "cue_draw2", "cue_draw3", "cue_draw4", "cue_launch"}},
      // Past the last step the tone stays on its top note.
      {17,
       {"cue_draw1", "cue_draw2", "cue_draw3", "cue_draw4", "cue_draw5", "cue_draw5",
        "cue_launch"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.moves);
    EXPECT_EQ(CuesOver(c.moves), c.cues);
    gm().StopGame();
  }
}

}  // namespace
}  // namespace game::testing
