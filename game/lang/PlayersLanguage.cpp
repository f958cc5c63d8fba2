/*
 * Turns locale names, lists of tags and the stored setting into one of the codes in Languages(),
 * and passes it to Language::Use. MatchLanguage does the comparing for the other functions and
 * answers with an empty string when nothing fits, so each caller decides what comes next: another
 * tag, the system's language or English.
 */
#include "game/lang/PlayersLanguage.h"

#include <cctype>

#include "engine/core/Scene.h"
#include "engine/storage/Storage.h"
#include "game/lang/Language.h"

namespace game {

std::string MatchLanguage(std::string_view tag) {
  // "de_DE.UTF-8@euro" -> "de", "DE"; "pt-BR" -> "pt", "BR".
  tag = tag.substr(0, tag.find_first_of(".@"));
  if (tag == "C" || tag == "POSIX") return kEnglish;
  size_t cut = tag.find_first_of("_-");
  std::string language, region;
  for (char c : tag.substr(0, cut)) language += static_cast<char>(std::tolower(c));
  if (cut != std::string_view::npos) {
    for (char c : tag.substr(cut + 1)) region += static_cast<char>(std::toupper(c));
  }
  if (language.empty()) return {};
  for (const LanguageName& l : Languages()) {
    std::string_view code = l.code;
    // Only Brazil's Portuguese is written: it serves every Portuguese.
    if (code == language || code.substr(0, code.find('_')) == language) return l.code;
  }
  return {};
}

std::string FirstSpoken(std::string_view list) {
  size_t start = 0;
  // With `<=` an empty list is still tried once, as one empty tag that matches nothing. After the
  // last tag `start` is size + 1, which ends the loop.
  while (start <= list.size()) {
    size_t end = list.find(':', start);
    if (end == std::string_view::npos) end = list.size();
    std::string code = MatchLanguage(list.substr(start, end - start));
    if (!code.empty()) return code;
    start = end + 1;
  }
  return {};
}

std::string LanguageFromEnvironment(const char* (*get)(const char*)) {
  auto read = [&](const char* name) {
    const char* v = get(name);
    return std::string(v ? v : "");
  };
  std::string locale;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    locale = read(name);
    // The first variable that is set decides, even if the game does not speak its language:
    // LC_ALL=xx hides LANG=de.
    if (!locale.empty()) break;
  }
  // gettext takes LANGUAGE's list only when the locale is not "C".
  std::string list = read("LANGUAGE");
  if (!list.empty() && MatchLanguage(locale) != kEnglish) {
    if (std::string code = FirstSpoken(list); !code.empty()) return code;
  }
  std::string code = MatchLanguage(locale);
  return code.empty() ? kEnglish : code;
}

void UsePlayersLanguage(engine::Scene& scene, const std::string& system) {
  std::string chosen = scene.System<engine::Storage>().settings().GetString(kLanguageKey);
  std::string code = MatchLanguage(chosen);
  // The stored value must be exactly one of the game's codes. "de_DE" would match "de" but differs
  // from it, so the system's language is taken instead.
  if (code.empty() || code != chosen) code = system.empty() ? kEnglish : system;
  scene.System<Language>().Use(code);
}

void ChooseLanguage(engine::Scene& scene, const std::string& code) {
  // Stored only after the switch worked, so a language whose catalogue fails to load does not
  // become the choice for the next start.
  if (scene.System<Language>().Use(code)) {
    scene.System<engine::Storage>().settings().SetString(kLanguageKey, code);
  }
}

}  // namespace game
