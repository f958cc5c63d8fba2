#pragma once
// The stage-select screen: a scrolling list of the 88 levels in a serpentine of rows of four,
// each with its number, a star mark (empty for open, full for cleared) and a select button or
// a lock, joined by link bars that open between two cleared levels; a count of cleared levels
// and a button back to the start menu. One component on the screen root "StageCanvas".
//
// The keyboard: the arrow keys move a focus frame ("img_focus", in the content) from entry to
// entry as they stand on the screen, the list scrolling to keep it in view; Enter opens the
// focused level as a press of its button would (the current level before any arrow).
//
// On each cleared level, the tag "stats" tells the attempts it took and the best budget a clear
// left; its "btn_watch" plays that clear (ReplayViewer), when one is kept.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"

namespace engine {
class Button;
class ScrollView;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class StageCanvas : public engine::Cloneable<StageCanvas> {
 public:
  static constexpr int kEntries = 88;
  static constexpr int kBars = kEntries - 1;

  engine::Handle<engine::ScrollView> scroll_list;
  engine::Handle<engine::Button> btn_goMain;
  engine::Handle<engine::Text> txt_starNum;          // the number of cleared levels
  engine::Handle<engine::SceneObject> levelObjects;  // entry i is child i
  engine::Handle<engine::SceneObject> linkBars;      // bar j joins entries j and j + 1
  engine::Handle<engine::SceneObject> img_focus;     // the keyboard's focus, hidden until used
  int focus = -1;                                    // the focused entry; -1 before any arrow

  // Finds the list, attaches the back and select actions, then Init.
  void OnCreate() override;
  // Numbers and places the entries and bars; extra children are deactivated.
  void Init();
  // Marks, buttons, bars and the count from the progress store; the focus hides.
  void SetStageData();
  // The arrow keys and Enter while the list is the shown screen.
  void OnFrame() override;
  // The entry next to `from` on the screen in the direction (dx, dy) of the arrow (x right,
  // y up), or `from` at an edge.
  static int Neighbour(int from, int dx, int dy);

  // Where the serpentine puts entry i and bar j, in the content's units.
  static engine::Vec2 EntryPosition(int i);
  static engine::Vec2 BarPosition(int j);

 private:
  void Select(int level);
  void Watch(int level);
  void MoveFocus(int to);
  void GoMain();
};

}  // namespace game
