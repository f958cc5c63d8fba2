#pragma once
// The online part of the "My levels" rows: ONLINE publishes a published level (the level and
// its proof go through the outbox), and the row's line shows its short id with its plays and
// clears as the hub counts them, "sending" while it waits, or the server's reason for a refusal.
// One component on "MyLevelsCanvas", beside MyLevelsPage, which shows the rows.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/KeptFind.h"
#include "game/online/Said.h"

namespace engine {
class Button;
class Canvas;
class Scene;
class Text;
}  // namespace engine

namespace game {
struct PlayerLevel;
}

namespace game::online {

class OnlineService;

class PublishColumn : public engine::Cloneable<PublishColumn> {
 public:
  static PublishColumn* instance(const engine::Scene& scene);

  void OnCreate() override;
  void OnFrame() override;
  // Sends level `id` of the player's levels to the hub.
  void Publish(int id);
  // What the row of level `id` says online ("Q7XK2M  4 plays, 1 clear"), empty for none.
  std::string Line(int id) const;
  Said LineSaid(int id) const;  // ... as the row shows it

 private:
  OnlineService& online() const;
  const PlayerLevel* LevelAt(int row) const;
  void Refresh();

  std::vector<engine::Handle<engine::Text>> lines_;
  std::vector<engine::Handle<engine::Button>> buttons_;
  bool shown_ = false;
  engine::KeptFind<engine::Canvas> canvas_;
};

}  // namespace game::online
