#pragma once
// The "My levels" page, opened from the stage list: the levels the player made, a page of five
// at a time, each with its name, a small picture of its field and its state (draft, published,
// cleared), PLAY for a published one, EDIT, SHARE, which copies its code to the clipboard,
// COPY (a duplicate kept as a new level), NAME (another generated name) and DEL, which UNDO
// beside the message takes back until the next change. NEW opens the editor on an empty level;
// PASTE reads a code from the clipboard through the validating loader and keeps its level as
// a draft, or shows why the code was refused and changes nothing. Their clears are kept with
// them (LevelShelf), never in the 88 levels' progress. One component on "MyLevelsCanvas".
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/lang/Tr.h"
#include "game/play/SingleLevel.h"
#include "game/progress/LevelShelf.h"

namespace engine {
class Button;
class Image;
class Scene;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class MyLevelsPage : public engine::Cloneable<MyLevelsPage> {
 public:
  static constexpr int kRows = 5;

  struct Row {
    engine::Handle<engine::SceneObject> root;
    engine::Handle<engine::Text> txt_name;
    engine::Handle<engine::Text> txt_state;
    engine::Handle<engine::Image> img_star;
    engine::Handle<engine::Button> btn_play, btn_edit, btn_share, btn_copy, btn_name, btn_delete;
    engine::Handle<class LevelPreview> preview;
  };

  static MyLevelsPage* instance();
  static MyLevelsPage* instance(const engine::Scene& scene);

  std::vector<Row> rows;  // found by name ("row_1" ...) when created
  engine::Handle<engine::Text> txt_message;
  engine::Handle<engine::Text> txt_pageNum;
  engine::Handle<engine::SceneObject> txt_empty;

  void OnCreate() override;

  // Reads the levels again and shows the page (call it at a fade's black).
  void Show();
  // The level's code on the clipboard.
  void Share(int id);
  // A code from the clipboard kept as a new draft, or the reason it was refused.
  void Paste();
  // The clipboard's text, once the clipboard has given it.
  void PasteText(const std::string& text);
  // A copy of level `id` kept as a new level (its proof with it: the same level).
  void Duplicate(int id);
  // Level `id` deleted; UndoDelete brings it back as it was, under its number.
  void Delete(int id);
  void UndoDelete();
  // Level `id` named `name` (cleaned; "" gives it the next generated name).
  void Rename(int id, const std::string& name = {});
  // The published level `id` played on its own; its clear is kept with it.
  void PlayLevel(int id);
  // A single level whose leaving comes back to this page, its clear recorded with `id`.
  SingleLevel AsSingleLevel(const PlayerLevel& level);

  LevelShelf& shelf();
  const std::vector<PlayerLevel>& levels() const { return levels_; }
  const std::string& message() const { return message_; }
  int page() const { return page_; }  // rows show levels()[page() * kRows + row]
  // The message line: `text` in the player's language with its placeholders filled from
  // `args` (message() keeps the English).
  void Say(const std::string& text, bool fault = false);
  void Say(const char* text, std::vector<std::string> args, bool fault = false);
  void Say(const PluralText& text, std::vector<std::string> args, bool fault = false);

 private:
  void Fill();
  void TurnPage(int by);

  std::shared_ptr<LevelShelf> shelf_;  // made on first use, from the scene's storage
  std::vector<PlayerLevel> levels_;
  std::vector<std::string> problems_;
  std::optional<PlayerLevel> deleted_;  // the last deleted level, until the next change
  std::string message_;
  int page_ = 0;
};

// Splits `text` at blanks into lines of at most `width` characters (longer words stay whole).
std::string WrapWords(const std::string& text, size_t width);

}  // namespace game
