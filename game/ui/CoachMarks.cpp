/*
 * Decides every frame which lesson, if any, the moment calls for, and shows, moves or hides a
 * caption and a pulsing frame to match. OnFrame drives it: Wanted picks the lesson from the play,
 * menu and saved state, Show switches the objects, and Aim finds where the frame goes. A lesson is
 * an index shared by Lessons() and kLessonKinds, so both tables must keep the same order. shown_
 * holds the previous frame's answer, and its change from a lesson to none is the moment a lesson
 * can be marked as seen.
 */
#include "game/ui/CoachMarks.h"

#include <cmath>
#include <functional>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/builder/EnemyCreator.h"
#include "game/lang/Language.h"
#include "game/levels/LevelCatalogue.h"
#include "game/play/PlayState.h"
#include "game/play/Player.h"
#include "game/progress/DataManager.h"
#include "game/settings/PlayerSettings.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {

// The name each kind's copies keep from their template, for the lessons about a kind.
struct LessonKind {
  // Empty for the budget's lesson, which is about the time bar; LessonLevel and Aim both branch on
  // that.
  std::optional<TargetKind> kind;
  const char* objectName;
};

// A lesson without a row here gets -1 from LessonLevel. Aim indexes the table unchecked, so it
// must be given an index that has a row.
const LessonKind kLessonKinds[] = {
    {std::nullopt, nullptr},
    {TargetKind::Bomb, "bomb"},
    {TargetKind::Fat, "fat"},
    {TargetKind::Mars, "mars"},
};

constexpr float kCoachTargetFrame = 190.0f;  // canvas units around a target
// Added once to the whole width and height, so at rest the frame stands 22 units beyond the bar at
// either side and 20 above and below.
constexpr engine::Vec2 kCoachBarMargin{44.0f, 40.0f};

}  // namespace

const std::vector<Lesson>& Lessons() {
  static const std::vector<Lesson> lessons = {
      {"budget", Tr("Drawing spends the time bar:\nkeep the line short and quick")},
      {"bombs", Tr("Bombs blow up the arrow:\nfly around them")},
      {"fat", Tr("Big targets take two passes:\nthrough, out, and in again")},
      {"mars", Tr("Hit every moon first:\nthe planet blows up the arrow")},
  };

  return lessons;
}

// Stops at the first level in catalogue order that holds the kind, and answers with that level's
// own index field, not its position in the list.
int LessonLevel(const LevelCatalogue& catalogue, size_t i) {
  if (i >= std::size(kLessonKinds)) return -1;
  if (!kLessonKinds[i].kind) return catalogue.levels.empty() ? -1 : 0;
  for (const LevelDescription& level : catalogue.levels) {
    for (const TargetPlacement& t : level.targets) {
      if (t.kind == *kLessonKinds[i].kind) return level.index;
    }
  }
  return -1;
}

CoachMarks* CoachMarks::Find(engine::Scene& scene) { return scene.FindComponent<CoachMarks>(true); }

void CoachMarks::OnCreate() {
  panel.Reset(object().FindChild("panel"));
  caption.Reset(object().FindAt<engine::Text>("panel/txt_coach"));
  glow.Reset(object().FindAt<engine::Image>("img_coachGlow"));
  if (engine::SceneObject* screen = object().parent()) {
    timeBar.Reset(screen->FindChild("slider_timeAmount"));
  }
  // Puts the panel and the glow out of sight from the start, whatever active state they were built
  // with.
  Show(std::nullopt);
}

std::optional<size_t> CoachMarks::Wanted() {
  PlayState* gm = PlayState::instance(scene());
  UIManager* ui = UIManager::instance(scene());
  DataManager* data = DataManager::instance(scene());
  if (!gm || !ui || !data || !gm->enemyCreator || !gm->enemyCreator->catalogue) return {};
  // Only the chain of 88 teaches; the first press (a recorder made) ends the wait.
  if (ui->currentMenuState != eMenuState::inGame || !gm->isEnableTouch || gm->singleLevel ||
      (gm->player && gm->player->tmpArrowPath)) {
    return {};
  }
  // When two lessons fall on the same level, the earlier one wins until it is marked seen; the
  // other then gets its turn on a later wait.
  for (size_t i = 0; i < Lessons().size(); ++i) {
    if (LessonLevel(*gm->enemyCreator->catalogue, i) == data->gameLevel &&
        !settings::LessonSeen(scene(), Lessons()[i].key)) {
      return i;
    }
  }
  return {};
}

// Packs the frame's centre into x, y and its size into z, w.
std::optional<engine::Vec4> CoachMarks::Aim(size_t i) {
  engine::Canvas* canvas = glow ? glow->uiRect()->rootCanvas() : nullptr;
  if (!canvas) return {};
  if (!kLessonKinds[i].kind) {
    auto* bar = timeBar ? timeBar->Find<engine::UiRect>() : nullptr;
    if (!bar) return {};
    auto c = bar->GetCanvasCorners();
    // Opposite corners give the size; the absolute value keeps it positive whichever way the
    // diagonal runs.
    engine::Vec2 size = glm::abs(c[2] - c[0]) + kCoachBarMargin;
    engine::Vec2 centre = (c[0] + c[2]) * 0.5f;
    return engine::Vec4(centre, size);
  }
  PlayState* gm = PlayState::instance(scene());
  engine::Camera* camera = engine::Camera::Primary(scene());
  if (!gm || !gm->enemyCreator || !camera) return {};
  // The first of the kind still on the field, followed as it moves.
  const engine::SceneObject* found = nullptr;
  // Depth first, so "first" means tree order. A std::function because the lambda calls itself;
  // once found is set, the remaining calls return at once.
  std::function<void(const engine::SceneObject&)> walk = [&](const engine::SceneObject& o) {
    if (found) return;
    if (o.name() == kLessonKinds[i].objectName && o.activeInTree()) {
      found = &o;
      return;
    }
    for (int k = 0; k < o.childCount(); ++k) walk(*o.GetChild(k));
  };
  walk(gm->enemyCreator->object());
  if (!found) return {};
  engine::Vec3 s = camera->WorldToScreen(found->transform.position());
  engine::Vec2 centre = canvas->ScreenToCanvas({s.x, s.y});
  return engine::Vec4(centre, kCoachTargetFrame, kCoachTargetFrame);
}

// Runs every frame, so the text and the clock are touched only when the lesson changes; otherwise
// the pulse would restart each time. Both comparisons need the old shown_, so it is assigned after
// them.
void CoachMarks::Show(std::optional<size_t> lesson) {
  if (lesson && caption && lesson != shown_)
    scene().System<Language>().Show(*caption, Lessons()[*lesson].caption);
  if (lesson != shown_) clock_ = 0.0f;
  shown_ = lesson;
  if (panel) panel->SetActive(lesson.has_value());
  if (glow) glow->object().SetActive(lesson.has_value());
}

void CoachMarks::OnFrame() {
  std::optional<size_t> wanted = Wanted();
  // The press that ends the wait is the lesson learnt; leaving the level before it is not.
  if (shown_ && !wanted) {
    PlayState* gm = PlayState::instance(scene());
    UIManager* ui = UIManager::instance(scene());
    // Wanted also goes empty for other reasons, such as a changed menu state; these two, with the
    // game still on screen, are the ones that save the lesson.
    bool pressed = gm && ((gm->player && gm->player->tmpArrowPath) || !gm->isEnableTouch);
    if (pressed && ui && ui->currentMenuState == eMenuState::inGame) {
      settings::SetLessonSeen(scene(), Lessons()[*shown_].key);
    }
  }
  // Has to follow the check above, since it overwrites shown_.
  Show(wanted);
  if (!shown_ || !glow) return;
  std::optional<engine::Vec4> aim = Aim(*shown_);
  // Show has just switched the glow on; without an aim it goes off again while the caption stays.
  glow->object().SetActive(aim.has_value());
  if (!aim) return;
  clock_ += time().frameSeconds;
  bool still = settings::ReduceMotion(scene());
  // One cycle in 1.2 seconds: at 0.3 s the wave is 1, giving 1.06 times the size and alpha 1; at
  // 0.9 s it is -1, giving 0.94 and 0.6. Held at 0, the frame keeps its plain size and alpha 0.8.
  float wave = still ? 0.0f : std::sin(clock_ * 2.0f * engine::kPi / kPulseSeconds);
  engine::UiRect* rt = glow->uiRect();
  rt->SetOffset(engine::Vec2((*aim).x, (*aim).y));
  rt->SetExtraSize(engine::Vec2((*aim).z, (*aim).w) * (1.0f + 0.06f * wave));
  engine::Color c = glow->color();
  c.a = 0.8f + 0.2f * wave;
  glow->SetColor(c);
}

}  // namespace game
