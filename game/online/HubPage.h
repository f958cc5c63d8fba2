#pragma once
// ONLINE, opened from the stage list: the level hub's lists (NEWEST, PLAYED, CLEARED, HARDEST),
// six levels a page (fetched from the hub 24 at a time, as the pages are turned) with their
// name, author, plays and clear rate, each to PLAY or LIKE; ID to
// type a level's short id and open it; KEPT, the hub levels played on this device, which play
// offline too; DAILY, the day's board (the first hundred, ten a page, and the player's place),
// which also opens by itself when a daily clear's result is left for the menu.
// Nothing here waits: a list shows what it has and fills in when the server answers.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/online/Said.h"

namespace engine {
class Button;
class Scene;
class SceneObject;
class Text;
}  // namespace engine

namespace game::online {

class KeyPad;
class OnlineService;

class HubPage : public engine::Cloneable<HubPage> {
 public:
  static constexpr int kRows = 6;
  static constexpr int kBoardRows = 10;

  struct Row {
    engine::Handle<engine::SceneObject> root;
    engine::Handle<engine::Text> txt_name, txt_stats;
    engine::Handle<engine::Button> btn_play, btn_like;
  };

  static HubPage* instance(const engine::Scene& scene);

  std::vector<Row> rows;
  engine::Handle<engine::Text> txt_title, txt_message, txt_board;
  engine::Handle<KeyPad> keypad;

  void OnCreate() override;
  void OnFrame() override;
  // Opens the page on `list` ("newest", "played", "cleared", "hardest", "kept", "daily").
  void Show(const std::string& list);
  // The level of short id `id`: fetched, kept, counted as played and started.
  void PlayLevel(const std::string& id);
  void Like(const std::string& id, bool like);

  const std::string& list() const { return list_; }
  const nlohmann::json& levels() const { return levels_; }  // the summaries shown
  const nlohmann::json& board() const { return board_; }    // the day's board as it came
  const std::string& message() const { return message_; }   // in English
  void Say(const Said& said, bool fault = false);

 private:
  OnlineService& online();
  void Load();
  void FetchMore(int request);  // the next page of the list from the hub
  void Fill();
  void FillBoard();
  void TurnPage(int by);
  void ShowPageArrows(int pages);
  void Open(const std::string& id);
  void Start(const nlohmann::json& level);

  std::string list_ = "newest";
  nlohmann::json levels_ = nlohmann::json::array();
  nlohmann::json board_;
  std::string message_;
  int page_ = 0;
  int request_ = 0;  // answers to an older request than the last are dropped
  bool boardAfterDaily_ = false;
  std::string next_;  // the hub's cursor for the rest of the list; empty at its end
};

}  // namespace game::online
