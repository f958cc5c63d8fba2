#pragma once
// What the online pages tell the player: an English text marked for translation
// (game/lang/Tr.h) with its placeholders' values, each a value as it is (a number, a name, a
// code, the server's own words) or a text of its own. Told in English for the log and the
// console's state, shown in the player's language.
//
//   Said s(Tr("the server could not be reached ({0})"), {reply.error});
//   s.English();                      // "the server could not be reached (timeout)"
//   s.ShowOn(lang, *txt_message);     // "Server nicht erreichbar (timeout)"
#include <string>
#include <vector>

#include "game/lang/Tr.h"

namespace engine {
class Text;
}

namespace game {
class Language;
}

namespace game::online {

class Said {
 public:
  Said() = default;
  Said(const char* text, std::vector<Said> args = {}) : text_(text), args_(std::move(args)) {}
  Said(const PluralText& text, std::vector<Said> args)
      : text_(text.one), many_(text.many), count_(text.count), args_(std::move(args)) {}
  // A value shown as it is in every language.
  Said(std::string value) : value_(std::move(value)) {}

  bool empty() const { return !text_ && value_.empty(); }
  std::string English() const;
  std::string In(const Language& lang) const;
  void ShowOn(Language& lang, engine::Text& text) const;

 private:
  std::vector<std::string> ArgsIn(const Language* lang) const;

  const char* text_ = nullptr;  // null: value_ is the whole of it
  const char* many_ = nullptr;  // set for a plural text
  long count_ = 0;
  std::string value_;
  std::vector<Said> args_;
};

}  // namespace game::online
