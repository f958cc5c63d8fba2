#pragma once
// The language the game speaks in one scene: the catalogue of the player's language (English,
// the texts' own, needs none), the texts shown through it, and the lookup. A text shown with
// Show is set again whenever the language changes, until the code sets it some other way.
//
//   auto& lang = scene.System<Language>();
//   lang.Use("de");
//   lang.Show(*txt_level, Tr("level {0}"), {std::to_string(n)});   // "Level 5"
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneSystem.h"
#include "game/lang/MessageCatalogue.h"
#include "game/lang/Tr.h"

namespace engine {
class Scene;
class Text;
}  // namespace engine

namespace game {

struct LanguageName {
  const char* code;  // the catalogue's name under po/ and assets lang/
  const char* name;  // as its speakers write it, for the settings
};
// The languages the game speaks, English first.
std::span<const LanguageName> Languages();
inline constexpr const char* kEnglish = "en";

class Language : public engine::SceneSystem {
 public:
  explicit Language(engine::Scene& scene) : scene_(scene) {}

  const std::string& code() const { return code_; }
  // Speaks `code` (one of Languages()) from its catalogue in the assets, and sets every text
  // shown through Show again. On an unknown code or a missing or damaged catalogue it says why
  // in the log, stays as it was and returns false.
  bool Use(const std::string& code);
  // The catalogue in use; none for English.
  const MessageCatalogue* catalogue() const { return catalogue_ ? &*catalogue_ : nullptr; }

  // The text in this language (the English where it has no translation), with {0}, {1}...
  // filled from `args`.
  std::string Say(std::string_view english, const std::vector<std::string>& args = {}) const;
  std::string Say(const PluralText& text, const std::vector<std::string>& args = {}) const;
  // Puts the text on `text` now and again at every change of language.
  void Show(engine::Text& text, std::string_view english, std::vector<std::string> args = {});
  void Show(engine::Text& text, const PluralText& plural, std::vector<std::string> args = {});
  // Puts on `text` what reads the same in every language: a name, a code, a key's letter.
  void ShowAsWritten(engine::Text& text, std::string value);

  // What the language put on a text that still shows it: its English (the singular of a
  // plural text) and whether this language translates it. Nothing for a text set otherwise.
  struct Shown {
    std::string english;
    bool translated = false;
  };
  std::optional<Shown> ShownOn(const engine::Text& text) const;

 private:
  struct Binding {
    engine::Handle<engine::Text> text;
    std::string one, many;  // many is set for a plural text only
    long count = 0;
    std::vector<std::string> args;
    std::string shown;       // what it put there last
    bool asWritten = false;  // `one` is shown as it is, in every language
  };
  std::string SayBinding(const Binding& b) const;
  void Bind(engine::Text& text, Binding binding);

  engine::Scene& scene_;
  std::string code_ = kEnglish;
  std::optional<MessageCatalogue> catalogue_;
  std::unordered_map<const engine::Text*, Binding> bindings_;
};

// Puts `args` into the placeholders {0}, {1}... of `pattern`; others stay as written.
std::string FillPlaceholders(std::string_view pattern, const std::vector<std::string>& args);

}  // namespace game
