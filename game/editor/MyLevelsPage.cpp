/*
 * Runs the page that lists the player's levels and acts on them. OnCreate binds the rows and
 * buttons once; afterwards a row acts on whatever entry of levels_ it currently shows. Actions
 * read and write through the shelf, then reload levels_, report with Say and redraw with Fill, so
 * the list in memory follows what is stored. One deleted level is held in deleted_ until it is
 * brought back, replaced by another deletion, or dropped by Show or a successful copy, rename or
 * paste. Playing and editing leave the page through the guarded fade.
 */
#include "game/editor/MyLevelsPage.h"

#include <fmt/format.h>

#include "engine/core/PerScene.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/platform/Clipboard.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/editor/EditorScreen.h"
#include "game/editor/LevelPreview.h"
#include "game/flow/GameManager.h"
#include "game/lang/Language.h"
#include "game/lang/Tr.h"
#include "game/levels/LevelCode.h"
#include "game/progress/LevelNames.h"
#include "game/ui/HintGuide.h"
#include "game/ui/ScreenSprites.h"
#include "game/ui/UIManager.h"

namespace game {

MyLevelsPage* MyLevelsPage::instance() { return engine::PerScene<MyLevelsPage>::Get(); }
MyLevelsPage* MyLevelsPage::instance(const engine::Scene& scene) {
  return engine::PerScene<MyLevelsPage>::Get(&scene);
}

namespace {

// Through the screens' guarded fade (lock, fade, click sound), like every other button.
void PageFade(const engine::Handle<MyLevelsPage>& page, std::function<void()> action) {
  if (UIManager* ui = page ? UIManager::instance(page->scene()) : nullptr) {
    ui->GuardedFade(std::move(action));
  }
}

}  // namespace

// Breaks only at spaces and collapses runs of them. A word longer than width gets a line of its
// own, uncut; width counts bytes.
std::string WrapWords(const std::string& text, size_t width) {
  std::string out, line;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(start, end - start);
    start = end + 1;
    if (word.empty()) continue;
    // The 1 stands for the joining space. At width 10, "one two three" breaks before "three", as 7
    // + 1 + 5 is 13.
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      out += (out.empty() ? "" : "\n") + line;
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty()) out += (out.empty() ? "" : "\n") + line;
  return out;
}

void MyLevelsPage::OnCreate() {
  engine::PerScene<MyLevelsPage>::Set(scene(), this);
  engine::SceneObject* self = &object();
  txt_message.Reset(self->FindAt<engine::Text>("txt_message"));
  txt_pageNum.Reset(self->FindAt<engine::Text>("txt_pageNum"));
  txt_empty.Reset(self->FindChild("txt_empty"));
  rows.clear();
  // The callbacks hold a handle and test it, since a fade or a clipboard answer may finish after
  // the page is gone.
  engine::Handle<MyLevelsPage> me(this);
  for (int i = 0; i < kRows; ++i) {
    engine::SceneObject* r = self->FindChild("list/row_" + std::to_string(i + 1));
    // The entry is added even when the scene lacks the row, so rows has kRows entries and Fill can
    // index it without a check.
    Row& row = rows.emplace_back();
    if (!r) continue;
    row.root.Reset(r);
    row.txt_name.Reset(r->FindAt<engine::Text>("txt_name"));
    row.txt_state.Reset(r->FindAt<engine::Text>("txt_state"));
    row.img_star.Reset(r->FindAt<engine::Image>("img_star"));
    row.btn_play.Reset(r->FindAt<engine::Button>("btn_play"));
    row.btn_edit.Reset(r->FindAt<engine::Button>("btn_edit"));
    row.btn_share.Reset(r->FindAt<engine::Button>("btn_share"));
    row.btn_copy.Reset(r->FindAt<engine::Button>("btn_copy"));
    row.btn_name.Reset(r->FindAt<engine::Button>("btn_name"));
    row.btn_delete.Reset(r->FindAt<engine::Button>("btn_delete"));
    row.preview.Reset(r->FindAt<LevelPreview>("preview"));
    // Each row acts on whichever level it shows when pressed.
    auto levelAt = [me, i]() -> const PlayerLevel* {
      if (!me) return nullptr;
      // The index is worked out at the press, not at connection, so the same button follows page
      // turns and reloads. A press on a row past the end of the list finds nothing.
      size_t k = static_cast<size_t>(me->page_ * kRows + i);
      return k < me->levels_.size() ? &me->levels_[k] : nullptr;
    };
    if (row.btn_play) {
      row.btn_play->onClick.Connect([me, levelAt] {
        if (const PlayerLevel* l = levelAt()) {
          // The id is copied out before the fade: the pointer leads into levels_, which may be
          // reloaded before the action runs.
          PageFade(me, [me, id = l->id] {
            if (me) me->PlayLevel(id);
          });
        }
      });
    }
    if (row.btn_edit) {
      row.btn_edit->onClick.Connect([me, levelAt] {
        if (const PlayerLevel* l = levelAt()) {
          // The whole level is captured by value, so the editor opens what the row showed at the
          // press, even if the list changes during the fade.
          PageFade(me, [me, level = *l] {
            EditorScreen* editor = me ? EditorScreen::instance(me->scene()) : nullptr;
            if (editor) editor->Open(level);
          });
        }
      });
    }
    auto act = [levelAt, me](engine::Handle<engine::Button>& button,
                             void (MyLevelsPage::*use)(int)) {
      if (!button) return;
      button->onClick.Connect([me, levelAt, use] {
        // These act at once, without a fade. The id goes by value, which matters because the
        // method may replace levels_ and with it the entry l points to.
        if (const PlayerLevel* l = levelAt()) ((*me.Get()).*use)(l->id);
      });
    };
    act(row.btn_share, &MyLevelsPage::Share);
    act(row.btn_copy, &MyLevelsPage::Duplicate);
    act(row.btn_delete, &MyLevelsPage::Delete);
    if (row.btn_name) {
      row.btn_name->onClick.Connect([me, levelAt] {
        // Rename is called without a name here, which makes it pick the next generated one.
        if (const PlayerLevel* l = levelAt()) me->Rename(l->id);
      });
    }
  }
  auto connect = [self](const char* name, std::function<void()> action) {
    // A button missing from the scene is skipped, so the page still works with fewer controls.
    if (auto* b = self->FindAt<engine::Button>(name)) b->onClick.Connect(std::move(action));
  };
  connect("btn_back", [me] {
    PageFade(me, [me] {
      if (GameManager* gm = me ? GameManager::instance(me->scene()) : nullptr) gm->ShowStageMenu();
    });
  });
  connect("btn_new", [me] {
    PageFade(me, [me] {
      EditorScreen* editor = me ? EditorScreen::instance(me->scene()) : nullptr;
      if (editor) editor->Open(PlayerLevel{});
    });
  });
  connect("btn_paste", [me] {
    if (me) me->Paste();
  });
  connect("btn_undoDelete", [me] {
    if (me) me->UndoDelete();
  });
  connect("btn_prev", [me] {
    if (me) me->TurnPage(-1);
  });
  connect("btn_next", [me] {
    if (me) me->TurnPage(1);
  });
  // The stage list's way here.
  if (engine::SceneObject* ui = object().parent()) {
    // This button lies outside the page's own object, on a sibling canvas, so it is looked up from
    // the parent.
    if (auto* b = ui->FindAt<engine::Button>("StageCanvas/btn_myLevels")) {
      b->onClick.Connect([me] {
        PageFade(me, [me] {
          if (me) me->Show();
        });
      });
    }
  }
}

LevelShelf& MyLevelsPage::shelf() {
  // The shelf is made at first use and then shared by all of the page's actions.
  if (!shelf_) shelf_ = std::make_shared<LevelShelf>(scene());
  return *shelf_;
}

void MyLevelsPage::Say(const std::string& text, bool fault) { Say(text.c_str(), {}, fault); }

void MyLevelsPage::Say(const char* text, std::vector<std::string> args, bool fault) {
  // The filled-in source text is kept before the widget is checked, so the message exists even
  // where no text is there to show it.
  message_ = FillPlaceholders(text, args);
  if (!txt_message) return;
  scene().System<Language>().Show(*txt_message, text, std::move(args));
  txt_message->SetColor(fault ? palette::kRed : palette::kText);
}

void MyLevelsPage::Say(const PluralText& text, std::vector<std::string> args, bool fault) {
  // This picks the source-language form only; the language system gets the whole plural text and
  // picks its own form for display.
  message_ = FillPlaceholders(text.count == 1 ? text.one : text.many, args);
  if (!txt_message) return;
  scene().System<Language>().Show(*txt_message, text, std::move(args));
  txt_message->SetColor(fault ? palette::kRed : palette::kText);
}

void MyLevelsPage::Show() {
  // Coming back to the page ends the chance to undo a deletion; Fill hides the button accordingly.
  deleted_.reset();
  problems_.clear();
  levels_ = shelf().List(&problems_);
  for (const std::string& p : problems_) engine::log::Warning("my levels: {}", p);
  // Rounds up, and an empty list still counts as one page. The page last viewed is kept unless the
  // list has become too short for it.
  int pages = std::max(1, (static_cast<int>(levels_.size()) + kRows - 1) / kRows);
  page_ = std::clamp(page_, 0, pages - 1);
  // The message gives the number of unreadable files but details only the first; the log above has
  // them all. The readable levels are listed regardless.
  if (!problems_.empty()) {
    Say(TrN("{0} level file could not be read: {1}", "{0} level files could not be read: {1}",
            static_cast<long>(problems_.size())),
        {std::to_string(problems_.size()), problems_[0]}, true);
  } else {
    Say(Tr("published levels can be played; SHARE copies a level's code, PASTE CODE reads one"));
  }
  Fill();
  if (UIManager* ui = UIManager::instance(scene())) ui->ChangeMenu(eMenuState::myLevels);
  // The main menu's effect is switched off, as it would otherwise stay active behind this page.
  if (GameManager* gm = GameManager::instance(scene()); gm && gm->vfx_mainMenu) {
    gm->vfx_mainMenu->SetActive(false);
  }
}

// Redraws from levels_, page_ and deleted_ alone and reads nothing from the shelf, so callers have
// to bring those three up to date first.
void MyLevelsPage::Fill() {
  for (int i = 0; i < kRows; ++i) {
    Row& row = rows[static_cast<size_t>(i)];
    size_t k = static_cast<size_t>(page_ * kRows + i);
    bool used = k < levels_.size();
    if (row.root) row.root->SetActive(used);
    if (!used) continue;
    const PlayerLevel& l = levels_[k];
    // The name is the player's (or generated for the level): it stays as it is.
    if (row.txt_name) {
      scene().System<Language>().Show(*row.txt_name, Tr("#{0}  {1}"),
                                      {std::to_string(l.id), l.name});
    }
    if (row.preview) row.preview->Show(l.level);
    if (row.txt_state) {
      // Cleared is tested before published, so a cleared level shows only the higher state; the
      // colours below follow the same order.
      scene().System<Language>().Show(*row.txt_state, l.cleared       ? Tr("CLEARED")
                                                      : l.published() ? Tr("PUBLISHED")
                                                                      : Tr("DRAFT"));
      row.txt_state->SetColor(l.cleared       ? palette::kGold
                              : l.published() ? palette::kCyan
                                              : palette::kDim);
    }
    if (row.img_star) row.img_star->object().SetActive(l.cleared);
    // Drafts get no play button. PlayLevel checks again, because the stored level may differ from
    // the one listed.
    if (row.btn_play) row.btn_play->object().SetActive(l.published());
  }
  if (txt_empty) txt_empty->SetActive(levels_.empty());
  if (auto* undo = object().FindChild("btn_undoDelete")) undo->SetActive(deleted_.has_value());
  int pages = std::max(1, (static_cast<int>(levels_.size()) + kRows - 1) / kRows);
  if (txt_pageNum) txt_pageNum->SetText(fmt::format("{} / {}", page_ + 1, pages));
  if (auto* prev = object().FindAt<engine::Button>("btn_prev")) prev->object().SetActive(page_ > 0);
  if (auto* next = object().FindAt<engine::Button>("btn_next")) {
    next->object().SetActive(page_ + 1 < pages);
  }
}

void MyLevelsPage::TurnPage(int by) {
  page_ += by;
  int pages = std::max(1, (static_cast<int>(levels_.size()) + kRows - 1) / kRows);
  // Clamping makes a turn past either end stay on the first or last page.
  page_ = std::clamp(page_, 0, pages - 1);
  Fill();
}

// Looks in the list on show, not on the shelf, and does nothing for an id that is not there. The
// code is made from the level alone, without name or proof.
void MyLevelsPage::Share(int id) {
  for (const PlayerLevel& l : levels_) {
    if (l.id != id) continue;
    std::string code = MakeLevelCode(l.level);
    std::string error = scene().System<engine::Clipboard>().SetText(code);
    if (!error.empty()) return Say(Tr("the code could not be copied: {0}"), {error}, true);
    return Say(Tr("code of #{0} copied: {1}"), {std::to_string(id), code});
  }
}

void MyLevelsPage::Duplicate(int id) {
  std::optional<PlayerLevel> level = shelf().Find(id);
  if (!level) return Say(Tr("there is no level #{0}"), {std::to_string(id)}, true);
  PlayerLevel copy = *level;
  // Id 0 marks a level not stored yet, so saving adds a new one and leaves the original as it is.
  // The proof is copied along, but the clear is not.
  copy.id = 0;
  copy.cleared = false;
  copy.name.clear();  // its own number's name
  if (std::string error = shelf().Save(copy); !error.empty()) {
    return Say(Tr("the copy could not be kept: {0}"), {error}, true);
  }
  deleted_.reset();
  levels_ = shelf().List();
  // Turns to the last page, as Paste does: with n levels the last index is n - 1, and dividing by
  // kRows gives its page.
  page_ = (static_cast<int>(levels_.size()) - 1) / kRows;
  Say(Tr("#{0} \"{1}\" copied as #{2} \"{3}\""),
      {std::to_string(id), level->name, std::to_string(copy.id), copy.name});
  Fill();
}

void MyLevelsPage::Delete(int id) {
  std::optional<PlayerLevel> level = shelf().Find(id);
  if (!level) return Say(Tr("there is no level #{0}"), {std::to_string(id)}, true);
  if (std::string error = shelf().Remove(id); !error.empty()) {
    return Say(Tr("the level could not be deleted: {0}"), {error}, true);
  }
  // Kept only after the removal succeeded, so a failed one neither offers an undo nor loses an
  // earlier deletion.
  deleted_ = std::move(level);
  levels_ = shelf().List();
  int pages = std::max(1, (static_cast<int>(levels_.size()) + kRows - 1) / kRows);
  // Deleting the only level on the last page would otherwise leave the page number past the end.
  page_ = std::clamp(page_, 0, pages - 1);
  Say(Tr("#{0} \"{1}\" deleted; UNDO brings it back"), {std::to_string(id), deleted_->name});
  Fill();
}

void MyLevelsPage::UndoDelete() {
  if (!deleted_) return Say(Tr("nothing to bring back"), true);
  // Works on a copy, so that if saving fails deleted_ is still whole and the player can try again.
  PlayerLevel level = *deleted_;
  if (std::string error = shelf().Save(level); !error.empty()) {
    return Say(Tr("the level could not be brought back: {0}"), {error}, true);
  }
  if (deleted_->cleared) {
    // The clear is marked in a separate step after the save. If that fails it is only logged,
    // since the level itself is already back.
    if (std::string error = shelf().MarkCleared(level.id); !error.empty()) {
      engine::log::Error("my levels: the clear of #{} is not kept: {}", level.id, error);
    }
  }
  deleted_.reset();
  levels_ = shelf().List();
  Say(Tr("#{0} \"{1}\" is back"), {std::to_string(level.id), level.name});
  Fill();
}

void MyLevelsPage::Rename(int id, const std::string& name) {
  std::optional<PlayerLevel> level = shelf().Find(id);
  if (!level) return Say(Tr("there is no level #{0}"), {std::to_string(id)}, true);
  std::string clean = CleanLevelName(name);
  // An empty name asks for a generated one, while a name with nothing left after cleaning is
  // refused, so bad input is not silently replaced.
  if (!name.empty() && clean.empty()) {
    return Say(Tr("a name is up to {0} letters, digits or signs"), {std::to_string(kMaxLevelName)},
               true);
  }
  // The current name is passed along so that repeated presses step on from it.
  level->name = clean.empty() ? NextLevelName(id, level->name) : clean;
  if (std::string error = shelf().Save(*level); !error.empty()) {
    return Say(Tr("the name could not be kept: {0}"), {error}, true);
  }
  deleted_.reset();
  levels_ = shelf().List();
  Say(Tr("#{0} is called \"{1}\" now; NAME again for another"), {std::to_string(id), level->name});
  Fill();
}

void MyLevelsPage::Paste() {
  // The browser reads the system clipboard only asynchronously: the answer may come frames
  // later, by when the page may be gone.
  engine::Handle<MyLevelsPage> self(this);
  scene().System<engine::Clipboard>().RequestText([self](const std::string& text) {
    if (MyLevelsPage* page = self.Get()) page->PasteText(text);
  });
}

void MyLevelsPage::PasteText(const std::string& text) {
  if (text.empty()) return Say(Tr("the clipboard holds no level code"), true);
  // The clipboard may hold anything, so the text has to parse as a level before something is
  // stored; the reader's own error is shown if it does not.
  LevelLoad load = ReadLevelCode(text);
  if (!load.ok()) return Say(load.error, true);
  PlayerLevel level;
  // Only the level is taken from the code. Id and proof keep their defaults, so it is stored as a
  // new draft.
  level.level = std::move(*load.level);
  if (std::string error = shelf().Save(level); !error.empty()) {
    return Say(Tr("the level could not be kept: {0}"), {error}, true);
  }
  deleted_.reset();
  levels_ = shelf().List();
  page_ = (static_cast<int>(levels_.size()) - 1) / kRows;
  Say(Tr("code read: kept as draft #{0}; edit it to play or publish it"),
      {std::to_string(level.id)});
  Fill();
}

SingleLevel MyLevelsPage::AsSingleLevel(const PlayerLevel& level) {
  SingleLevel single;
  single.level = level.level;
  // A level without an id has never been stored, so its title carries no number and onClear below
  // records nothing for it.
  if (level.id > 0) {
    single.SetTitle(Tr("my level #{0}"), {std::to_string(level.id)});
  } else {
    single.SetTitle(Tr("my level"));
  }
  // The stroke is parsed into 3D points, of which only x and z are kept, the plane the field lies
  // in.
  for (const engine::Vec3& p : HintGuide::ParseStroke(level.proof))
    single.proof.push_back({p.x, p.z});
  engine::Handle<MyLevelsPage> me(this);
  int id = level.id;
  // Captures the id, not the level, which may be gone by the time it is cleared. onLeave is left
  // unset for the caller to fill in.
  single.onClear = [me, id] {
    if (!me || id <= 0) return;
    if (std::string error = me->shelf().MarkCleared(id); !error.empty()) {
      engine::log::Error("my levels: the clear of #{} is not kept: {}", id, error);
    }
  };
  return single;
}

void MyLevelsPage::PlayLevel(int id) {
  std::optional<PlayerLevel> level = shelf().Find(id);
  GameManager* gm = GameManager::instance(scene());
  // Reads the shelf afresh. If the level is gone, is no longer published or there is no game to
  // run it, the page is shown again with a new list.
  if (!level || !level->published() || !gm) return Show();
  SingleLevel single = AsSingleLevel(*level);
  engine::Handle<MyLevelsPage> me(this);
  // Leaving the level goes through Show, which reloads the list, so a clear just recorded appears
  // in its row.
  single.onLeave = [me] {
    if (me) me->Show();
  };
  gm->StartSingleLevel(std::move(single));
}

}  // namespace game
