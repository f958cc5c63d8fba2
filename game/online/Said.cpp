/*
 * Turns a Said into text by recursion: its arguments are told first, in the same language, then
 * filled into its template; a Said without a template gives its plain value.
 */
#include "game/online/Said.h"

#include "game/lang/Language.h"

namespace game::online {

std::vector<std::string> Said::ArgsIn(const Language* lang) const {
  std::vector<std::string> out;
  out.reserve(args_.size());
  for (const Said& a : args_) out.push_back(lang ? a.In(*lang) : a.English());
  return out;
}

std::string Said::English() const {
  if (!text_) return value_;
  // A plural text with count 1 takes the singular; 0 or 2 takes many_.
  return FillPlaceholders(many_ && count_ != 1 ? many_ : text_, ArgsIn(nullptr));
}

std::string Said::In(const Language& lang) const {
  if (!text_) return value_;
  if (many_) return lang.Say(PluralText{text_, many_, count_}, ArgsIn(&lang));
  return lang.Say(text_, ArgsIn(&lang));
}

void Said::ShowOn(Language& lang, engine::Text& text) const {
  if (!text_) return lang.ShowAsWritten(text, value_);
  if (many_) return lang.Show(text, PluralText{text_, many_, count_}, ArgsIn(&lang));
  lang.Show(text, text_, ArgsIn(&lang));
}

}  // namespace game::online
