// Every screen in every language: each text the screens show fits its box (shrunk or wrapped
// where it has to be), is marked for translation and translated, keeps its placeholders, and
// is drawn with glyphs the interface fonts have and the build baked. The report names each
// text by its object's path, so new texts show up here until they are marked (game/lang/Tr.h),
// extracted (tools/lang/update-po.sh) and translated in po/.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Scene.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/lang/Language.h"
#include "game/lang/MessageCatalogue.h"
#include "game/scene/GameScene.h"
#include "game/settings/PlayerSettings.h"
#include "game/ui/SettingsCanvas.h"
#include "game/ui/UIManager.h"

namespace game {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Below this fraction of its own size a text is too small to read at a glance.
constexpr float kSmallestReadable = 0.6f;

// Walks up from the object and puts each parent's name in front, so the path starts at the scene
// root, as in "UIManager/ResultCanvas/txt_resultNote". Variant paths have the same form, so a path
// from the report can be used there as it is.
std::string PathOf(const engine::SceneObject& o) {
  std::string path = o.name();
  for (const engine::SceneObject* p = o.parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

// Each fault once, in the order found (a screen is looked at in more than one state).
void Note(std::vector<std::string>& faults, std::string fault) {
  // Compares the whole message, which holds the language, the path and the shown text. The same
  // text seen in both rounds of CheckScreens is noted once, while another wording on the same
  // widget is a fault of its own.
  if (std::find(faults.begin(), faults.end(), fault) == faults.end())
    faults.push_back(std::move(fault));
}

// Decides whether a text needs a translation at all: "100%" or "12" has no letters and is left out
// of that check, while "12.5s" has one. From 0xC0 on every code point counts, which takes in
// accented Latin and the other scripts without listing them; the middle dot (0xB7) stays below
// that.
bool HasLetters(const std::string& text) {
  for (uint32_t cp : engine::DecodeUtf8(text)) {
    if ((cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z') || cp >= 0xC0) return true;
  }
  return false;
}

// Texts that are exactly a language's name from Languages() are excused from the translation
// check, but Check still measures them against their box.
bool IsLanguageName(const std::string& text) {
  for (const LanguageName& l : Languages()) {
    if (text == l.name) return true;
  }
  return false;
}

// Texts the screens show only in some states, put on their widgets as the game puts them:
// the longest numbers, the other wording of a switch or a banner.
struct Variant {
  const char* path;  // under a root of the scene
  // The source text that Language::Show looks up, and the singular wording when plural is set.
  const char* english;
  // Fill {0}, {1} and so on by position, already formatted as text.
  std::vector<std::string> args;
  // Only chooses the plural form; the number that is shown comes from args, so a plural entry
  // gives it in both places, as in {"22", "100%"} with 22.
  long count = 0;
  // Null for a text without a plural; CheckVariants uses this to choose between the two ways of
  // calling Show.
  const char* plural = nullptr;
};
// Built once and shared by the languages. Several entries may name the same widget, since each is
// checked before the next replaces it. Some plural texts come with two counts because languages
// group numbers differently: in Russian 22 takes the same form as 2, but 999 the same form as 5,
// so one count would leave a wording unmeasured. An entry whose path changes in the scene has to
// be changed here too, or it is reported as missing.
const std::vector<Variant>& Variants() {
  static const std::vector<Variant> kVariants = {
      {"UIManager/StartMenuCanvas/btn_daily/Text", "DAILY - CLEARED", {}},
      {"UIManager/InGameCanvas/txt_level", "level {0}", {"88"}},
      {"UIManager/InGameCanvas/txt_level", "daily {0}", {"2027-12-31"}},
      {"UIManager/InGameCanvas/txt_level", "testing a new level", {}},
      {"UIManager/InGameCanvas/txt_level", "testing #{0}", {"999"}},
      {"UIManager/InGameCanvas/txt_level", "proof of #{0}", {"999"}},
      {"UIManager/InGameCanvas/txt_level", "my level #{0}", {"999"}},
      {"UIManager/ResultCanvas/btn_goMain/Text", "BACK", {}},
      {"UIManager/SettingsCanvas/btn_fullScreen/Text", "ON", {}},
      {"UIManager/StageCanvas/scroll_list/Viewport/Content/levelObjects/level_88/stats/txt_stats",
       "{0} try · {1}",
       {"999", "100%"},
       999,
       "{0} tries · {1}"},
      {"UIManager/StageCanvas/scroll_list/Viewport/Content/levelObjects/level_88/stats/txt_stats",
       "{0} try · {1}",
       {"22", "100%"},
       22,
       "{0} tries · {1}"},
      {"UIManager/ReplayCanvas/txt_replay", "NOT CLEARED", {}},
      {"UIManager/ReplayCanvas/txt_replay", "CLEARED", {}},
      {"UIManager/ReplayCanvas/txt_replayLevel",
       "level {0} · best clear, {1} left",
       {"88", "100%"}},
      {"UIManager/MyLevelsCanvas/list/row_1/txt_state", "PUBLISHED", {}},
      {"UIManager/MyLevelsCanvas/list/row_1/txt_state", "CLEARED", {}},
      {"UIManager/EditorCanvas/txt_title", "LEVEL #{0}", {"999"}},
      {"UIManager/EditorCanvas/btn_time/Text", "TIME\n{0}", {"12.5s"}},
      {"UIManager/NoticeCanvas/notice/txt_notice",
       "{0} could not be read and was reset",
       {"The colour-blind look setting"}},
      {"UIManager/NoticeCanvas/notice/txt_notice",
       "{0} more saved entry could not be read and was reset",
       {"12"},
       12,
       "{0} more saved entries could not be read and were reset"},
      {"UIManager/EditorCanvas/txt_status",
       "path point {0} set; tap more, or PATH again to finish",
       {"12"}},
      {"UIManager/EditorCanvas/txt_status",
       "sequence point {0} set; tap more, or SEQ again to finish",
       {"12"}},
      {"UIManager/EditorCanvas/txt_status",
       "target #{0} swings there and back, {1} each way",
       {"12", "2.5s"}},
      {"UIManager/EditorCanvas/txt_status",
       "target #{0} chosen: {1}, turning; drag it to move it, hold it to delete it",
       {"12", "Mars"}},
      {"UIManager/MyLevelsCanvas/list/row_1/txt_name", "#{0}  {1}", {"999", "Restless Lantern"}},
      {"UIManager/MyLevelsCanvas/txt_message",
       "#{0} is called \"{1}\" now; NAME again for another",
       {"999", "Restless Lantern"}},
      {"UIManager/MyLevelsCanvas/txt_message",
       "#{0} \"{1}\" copied as #{2} \"{3}\"",
       {"999", "Restless Lantern", "999", "Restless Lantern"}},
      {"UIManager/EditorCanvas/txt_title", "#{0}  {1}", {"999", "Restless Lantern"}},
      {"UIManager/EditorCanvas/txt_status",
       "published as #{0}: {1} ({2} of 10 budget left). WATCH shows the solver's stroke",
       {"999", "very hard", "9.9"}},
      {"UIManager/EditorCanvas/txt_status",
       "target #{0} chosen: {1}, not turning; drag it to move it, hold it to delete it",
       {"12", "Mars"}},
      {"UIManager/EditorCanvas/txt_status",
       "not published: target #{0} is walled in by bombs; kept as draft #{1}",
       {"12", "999"}},
      {"UIManager/EditorCanvas/txt_status",
       "new targets are {0}; MAKE gives target #{1} this kind",
       {"bombs", "12"}},
      {"UIManager/EditorCanvas/txt_status",
       "the solver is looking for a clearing stroke... {0} s",
       {"999"}},
      {"UIManager/EditorCanvas/btn_kind/Text", "MAKE\n{0}", {"PLAIN"}},
      {"UIManager/EditorCanvas/labels/lbl_0", "{0} a pass, there and back", {"1.5s"}},
      {"UIManager/EditorCanvas/labels/lbl_0", "0.5s a step, 1s rest", {}},
      {"UIManager/MyLevelsCanvas/txt_message",
       "published levels can be played; SHARE copies a level's code, PASTE CODE reads one",
       {}},
      {"UIManager/MyLevelsCanvas/txt_message",
       "code read: kept as draft #{0}; edit it to play or publish it",
       {"999"}},
      {"UIManager/InGameCanvas/coach/panel/txt_coach",
       "Drawing spends the time bar:\nkeep the line short and quick",
       {}},
      {"UIManager/InGameCanvas/coach/panel/txt_coach",
       "Bombs blow up the arrow:\nfly around them",
       {}},
      {"UIManager/InGameCanvas/coach/panel/txt_coach",
       "Big targets take two passes:\nthrough, out, and in again",
       {}},
      {"UIManager/InGameCanvas/coach/panel/txt_coach",
       "Hit every moon first:\nthe planet blows up the arrow",
       {}},
      {"UIManager/ResultCanvas/txt_resultLevel", "LEVEL {0}", {"88"}},
      {"UIManager/ResultCanvas/txt_resultLevel", "daily {0}", {"2027-12-31"}},
      {"UIManager/ResultCanvas/txt_resultLevel", "my level #{0}", {"999"}},
      {"UIManager/ResultCanvas/txt_resultNote", "budget left {0}%", {"100"}},
      {"UIManager/ResultCanvas/txt_resultNote", "hit a bomb", {}},
      {"UIManager/ResultCanvas/txt_resultNote", "the time ran out", {}},
      {"UIManager/ResultCanvas/txt_resultNote", "targets left", {}},
      // The browser's vibration row is built only where the device can buzz: its label in a
      // row label's box.
      {"UIManager/SettingsCanvas/txt_colourBlind", "VIBRATION", {}},
      // The online screens, filled as the server's answers fill them.
      {"UIManager/OnlineCanvas/txt_title", "DAILY BOARD", {}},
      {"UIManager/OnlineCanvas/txt_title", "KEPT LEVELS", {}},
      {"UIManager/OnlineCanvas/hubList/hub_1/txt_name",
       "{0}  by {1}",
       {"level 999", "ABCDEFGHJKMNPQRSTUVWXYZ2"}},
      {"UIManager/OnlineCanvas/hubList/hub_1/txt_stats",
       "{0}  {1}, {2}  {3}",
       {"Q7XK2M", "9999 plays", "100% cleared", "9999 likes"}},
      {"UIManager/OnlineCanvas/hubList/hub_1/txt_stats", "{0} play", {"9999"}, 9999, "{0} plays"},
      {"UIManager/OnlineCanvas/hubList/hub_1/txt_stats", "{0} like", {"22"}, 22, "{0} likes"},
      {"UIManager/OnlineCanvas/hubList/hub_1/txt_stats", "{0}% cleared", {"100"}},
      {"UIManager/OnlineCanvas/hubList/hub_1/btn_like/Text", "LIKED", {}},
      {"UIManager/OnlineCanvas/txt_board",
       "{0}\nyou: #{1} of {2}, {3}% left",
       {std::string(10, '\n'), "9999", "9999", "100"}},
      {"UIManager/OnlineCanvas/txt_board",
       "{0}\n{1} player; clear the daily level to join them",
       {std::string(10, '\n'), "22"},
       22,
       "{0}\n{1} players; clear the daily level to join them"},
      {"UIManager/OnlineCanvas/txt_message",
       "{0}; KEPT plays the levels played here",
       {"the server could not be reached (Couldn't connect to server)"}},
      {"UIManager/OnlineCanvas/txt_message",
       "a short id is 6 letters and digits (no 0, O, 1, I, L)",
       {}},
      {"UIManager/OnlineCanvas/txt_message", "PLAY a level, LIKE the ones you enjoy", {}},
      {"UIManager/OnlineCanvas/keypad/txt_prompt", "a level's short id (6 letters and digits)", {}},
      {"UIManager/AccountCanvas/keypad/txt_prompt", "the code shown on your other device", {}},
      {"UIManager/AccountCanvas/txt_server", "server: none (offline)", {}},
      {"UIManager/AccountCanvas/txt_name", "(made when you go online)", {}},
      {"UIManager/AccountCanvas/txt_message",
       "type this code on your other device within 10 minutes (ENTER CODE)",
       {}},
      {"UIManager/AccountCanvas/txt_message",
       "server set; your progress is merged when it answers",
       {}},
      {"UIManager/AccountCanvas/txt_message",
       "the server address may hold only a host and a port, not '{0}'",
       {"/"}},
      {"UIManager/MyLevelsCanvas/list/row_1/txt_online",
       "{0}  {1} plays, {2} clears",
       {"Q7XK2M", "9999", "9999"}},
      {"UIManager/MyLevelsCanvas/list/row_1/txt_online", "sending ...", {}},
      {"UIManager/MyLevelsCanvas/txt_message",
       "publish it in the editor first: the hub takes only proven levels",
       {}},
      {"UIManager/MyLevelsCanvas/txt_message",
       "no server is set: settings, ONLINE, PASTE ADDRESS",
       {}},
  };
  return kVariants;
}

// One game scene in one language. CheckScreens looks at the texts the scene puts up itself,
// CheckVariants then puts the rarer wordings on the same widgets, and both end in Check, which
// adds to the caller's list of faults. Neither puts the scene back as it was, so a language gets
// an object of its own and CheckScreens has to run first.
class EveryLanguage {
 public:
  explicit EveryLanguage(const std::string& code) : code_(code) {
    // The asset root has to be known before the scene is built from it. The language is chosen
    // only after the build and one frame, so the checks see texts that were put up before the
    // switch and had to follow it.
    scene_.System<engine::Assets>().SetRoot(FLIGHTLINE_ASSET_DIR);
    game_ = BuildGameScene(scene_);
    scene_.RunFrame(kFrame);
    EXPECT_TRUE(scene_.System<Language>().Use(code)) << code;
  }

  // The scene as built, and with the switches on.
  void CheckScreens(std::vector<std::string>& faults) {
    CheckAll(faults);
    // The two setters can share one loop because they have the same signature. They change the
    // settings directly and not through the buttons of the settings screen, so that screen is
    // refreshed by hand before the second look.
    for (auto set : {&settings::SetReduceMotion, &settings::SetColourBlindLook}) set(scene_, true);
    if (UIManager* ui = game_.uiManager.Get(); ui && ui->settingsCanvas)
      ui->settingsCanvas->Refresh();
    CheckAll(faults);
  }

  // Each variant alone on its widget.
  void CheckVariants(std::vector<std::string>& faults) {
    Language& lang = scene_.System<Language>();
    for (const Variant& v : Variants()) {
      engine::Text* text = Find(v.path);
      // A path that leads to no text is a fault and not a skipped entry; otherwise renaming a
      // widget would quietly drop its variants from the test.
      if (!text) {
        faults.push_back(std::string("no text at ") + v.path);
        continue;
      }
      if (v.plural) {
        // The count picks the wording for the language, then args fill the placeholders of the
        // wording that was picked.
        lang.Show(*text, PluralText{v.english, v.plural, v.count}, v.args);
      } else {
        lang.Show(*text, v.english, v.args);
      }
      // Checks this widget alone and at once, before a later variant can replace its text.
      Check(*text, faults);
    }
  }

 private:
  // Resolves a variant's path by hand: the first part has to be the name of a root, the rest is
  // looked up below it. For "UIManager/ResultCanvas/txt_resultNote" the root UIManager is asked
  // for "ResultCanvas/txt_resultNote". Gives null when no root has the object or the object has no
  // text.
  engine::Text* Find(const std::string& path) {
    for (const auto& root : scene_.roots()) {
      // Searching back from position 0 can match only at the start. The added slash makes the
      // whole name count, so a root called "UI" would not match "UIManager/...".
      if (path.rfind(root->name() + "/", 0) != 0) continue;
      engine::SceneObject* o = root->FindChild(path.substr(root->name().size() + 1));
      if (auto* t = o ? o->Find<engine::Text>() : nullptr) return t;
    }
    return nullptr;
  }

  // Goes through every root of the scene and not only UIManager, so a text placed elsewhere is
  // checked too.
  void CheckAll(std::vector<std::string>& faults) {
    for (const auto& root : scene_.roots()) {
      for (engine::Text* t : root->FindAllInChildren<engine::Text>(true)) Check(*t, faults);
    }
  }

  // Makes two independent checks: whether the text is translated, and whether it fits its box. One
  // text can therefore add two faults, but at most one for its size, because running outside the
  // box rules out the complaint about shrinking. An empty text has nothing to check.
  void Check(const engine::Text& text, std::vector<std::string>& faults) {
    const std::string& shown = text.text();
    if (shown.empty()) return;
    std::string where = "[" + code_ + "] " + PathOf(text.object()) + " \"" + shown + "\": ";
    if (HasLetters(shown) && !IsLanguageName(shown)) {
      // ShownOn gives the source text the widget was last shown with. No result means the text did
      // not come through Language::Show; a result that is not translated means it did, but the
      // catalogue has no entry. The two need different remedies, so they get different messages.
      std::optional<Language::Shown> source = scene_.System<Language>().ShownOn(text);
      if (!source) {
        Note(faults,
             where +
                 "not marked for translation (set with SetText: show it with Language::Show "
                 "and mark its text with Tr)");
      } else if (!source->translated) {
        Note(faults, where + "not translated (\"" + source->english + "\" is not in po/" + code_ +
                         ".po: mark it with Tr where it is written, run " +
                         "tools/lang/update-po.sh, translate it)");
      }
    }
    // Measures with the text's own font, or with the default of the UI system when it has none,
    // since widths differ from font to font.
    std::shared_ptr<engine::Font> font =
        text.font() ? text.font() : scene_.System<engine::UiSystem>().defaultFont();
    engine::TextStyle style;
    style.fontSize = text.fontSize();
    style.lineSpacing = text.lineSpacing();
    style.fit = text.fit();
    // A text without a rectangle is measured against a box of 0 x 0.
    engine::Vec2 box = text.uiRect() ? text.uiRect()->rect().size() : engine::Vec2(0.0f);
    engine::FittedText fitted = engine::FitText(*font, shown, style, box);
    if (!fitted.fits) {
      // Measures the text as FitText left it, at the fitted size, so the report gives what still
      // sticks out after any shrinking or wrapping. The note "(not set to fit)" points to the
      // widget's setting as the thing to look at, and not only to the length of the translation.
      engine::Vec2 size = engine::MeasureText(*font, fitted.text, fitted.fontSize);
      std::ostringstream out;
      out << where << "runs outside its box: " << size.x << " x " << size.y << " in " << box.x
          << " x " << box.y << (style.fit == engine::TextFit::Overflow ? " (not set to fit)" : "");
      // A text that fits can still be too small. With a font size of 40, a fitted size of 30
      // passes, but 22 is reported as 55%. The cast cuts the fraction off, so 59.9 is shown as 59.
      Note(faults, out.str());
    } else if (fitted.fontSize < style.fontSize * kSmallestReadable) {
      std::ostringstream out;
      out << where << "shrinks to " << static_cast<int>(100.0f * fitted.fontSize / style.fontSize)
          << "% of its size to fit " << box.x << " x " << box.y << ": shorten it";
      Note(faults, out.str());
    }
  }

  std::string code_;
  // Declared before game_, so it is destroyed after it: game_ refers to objects that live in this
  // scene.
  engine::Scene scene_;
  GameScene game_;
};

// Puts each fault on an indented line of its own; an empty list gives an empty string.
std::string Report(const std::vector<std::string>& faults) {
  std::string out;
  for (const std::string& f : faults) out += "\n  " + f;
  return out;
}

TEST(EveryLanguageTest, EveryScreensTextsFitTheirBoxesAndAreTranslated) {
  // Collects the faults of all languages and fails once at the end, so a single run lists
  // everything there is to translate or shorten. English is included, because its texts have to
  // fit their boxes too.
  std::vector<std::string> faults;
  for (const LanguageName& l : Languages()) {
    EveryLanguage screens(l.code);
    screens.CheckScreens(faults);
    screens.CheckVariants(faults);
  }
  EXPECT_TRUE(faults.empty()) << faults.size() << " texts:" << Report(faults);
}

// Reads the compiled catalogue the game ships for a language. A failure is recorded here with
// EXPECT, since the fatal ASSERT macros cannot be used in a function that returns a value; the
// caller gets an empty optional and goes on to the next language.
std::optional<MessageCatalogue> ReadCatalogue(const std::string& code) {
  std::ifstream in(std::string(FLIGHTLINE_ASSET_DIR) + "/lang/" + code + ".mo", std::ios::binary);
  // Stream buffer iterators take the bytes as they are, without skipping white space, which a
  // binary file needs.
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  std::string error;
  std::optional<MessageCatalogue> out = MessageCatalogue::Parse(bytes, error);
  EXPECT_TRUE(out) << code << ": " << error;
  return out;
}

// Returns a set, so only which placeholders occur matters: a translation may reorder "{0} of {1}"
// to "{1} ... {0}" or use one twice, but may not drop one or add another.
std::set<std::string> Placeholders(const std::string& text) {
  // Static, so the pattern is compiled once and not for every text compared.
  static const std::regex kPlaceholder(R"(\{[0-9]+\})");
  std::set<std::string> out;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kPlaceholder);
       it != std::sregex_iterator(); ++it)
    out.insert(it->str());
  return out;
}

// Reads the catalogues directly instead of the screens, so a translation is checked even if no
// screen or variant shows it. The scene is needed only for the fonts of its UI system.
TEST(EveryLanguageTest, TranslationsKeepTheirPlaceholdersAndHaveTheirGlyphs) {
  engine::Scene scene;
  auto& ui = scene.System<engine::UiSystem>();
  // Both faces are checked for every character, so a translation can be shown in regular or bold.
  const std::shared_ptr<engine::Font> faces[] = {ui.InterfaceFont(engine::FontFace::Regular),
                                                 ui.InterfaceFont(engine::FontFace::Bold)};
  std::vector<std::string> faults;
  for (const LanguageName& l : Languages()) {
    // English is the source the others are compared with, so there is nothing to check.
    if (std::string(l.code) == kEnglish) continue;
    std::optional<MessageCatalogue> catalogue = ReadCatalogue(l.code);
    if (!catalogue) continue;
    for (const std::string& english : catalogue->Sources()) {
      // Asks for the plain translation and for the plural forms of 1, 2 and 5, which reach the
      // three forms that Russian, for example, has for whole numbers. Several counts may lead to
      // the same wording, and an entry that is missing is null and passed over below.
      std::vector<const std::string*> forms = {catalogue->Find(english)};
      for (unsigned long n : {1ul, 2ul, 5ul}) forms.push_back(catalogue->FindPlural(english, n));
      for (const std::string* form : forms) {
        if (!form) continue;
        // Plural forms are also held against the English singular, so a wording for one that
        // leaves out {0} is reported.
        if (Placeholders(*form) != Placeholders(english))
          faults.push_back(std::string(l.code) + ": \"" + *form +
                           "\" has other placeholders than \"" + english + "\"");
        for (uint32_t cp : engine::DecodeUtf8(*form)) {
          // Control characters such as the line break in a two-line label are not drawn and need
          // no glyph.
          if (cp < 32) continue;
          for (const auto& face : faces) {
            // A character needs both: a glyph in the font file and a place among the baked glyphs.
            // The message tells which is lacking, because the first calls for another font and the
            // second for a change to what the build bakes.
            if (!face->Covers(cp) || !face->IsBaked(cp)) {
              faults.push_back(std::string(l.code) + ": U+" + std::to_string(cp) + " of \"" +
                               *form + "\" is " +
                               (face->Covers(cp) ? "not baked" : "missing from ") +
                               (face->Covers(cp) ? "" : face->path()));
            }
          }
        }
      }
    }
  }
  EXPECT_TRUE(faults.empty()) << Report(faults);
}

}  // namespace
}  // namespace game
