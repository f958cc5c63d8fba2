#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "game/play/PlayEvents.h"
#include "game/services/AdsEvents.h"
#include "game/ui/UIManager.h"

namespace game::testing {
namespace {

// A screen controller with nothing under it that writes down what it is asked to do.
class NewsRecorder : public engine::Cloneable<NewsRecorder, UIManager> {
 public:
  std::vector<std::string> heard;
  void OnFirstFrame() override {}
  void PlayTutorial(bool value) override {
    heard.push_back(value ? "PlayTutorial(true)" : "PlayTutorial(false)");
  }
  void HideInGame() override { heard.push_back("HideInGame"); }
  void GoNextStageAds() override { heard.push_back("GoNextStageAds"); }
};

// The play's and the rewarded video's news reach the scene's screen controller of the moment
// (the one made last) and no other; before there is one, and once it is gone, nobody hears.
TEST(ScreenNewsTest, OnlyTheScreenControllerOfTheMomentAnswersTheNews) {
  engine::Scene scene;
  PlayEvents& play = PlayEvents::Of(scene);
  AdsEvents& ads = AdsEvents::Of(scene);
  play.onPlayTutorial.Invoke(true);

  auto* first = scene.CreateObject("first")->Add<NewsRecorder>();
  auto* second = scene.CreateObject("second")->Add<NewsRecorder>();
  play.onPlayTutorial.Invoke(true);
  play.onPlayTutorial.Invoke(false);
  play.onEndPathCreate.Invoke();
  ads.onRewardNextStage.Invoke();
  EXPECT_TRUE(first->heard.empty());
  EXPECT_EQ(second->heard, (std::vector<std::string>{"PlayTutorial(true)", "PlayTutorial(false)",
                                                     "HideInGame", "GoNextStageAds"}));

  scene.Destroy(&second->object());
  scene.RunFrame(1.0f / 60);
  play.onEndPathCreate.Invoke();
  ads.onRewardNextStage.Invoke();
  EXPECT_TRUE(first->heard.empty());
}

}  // namespace
}  // namespace game::testing
