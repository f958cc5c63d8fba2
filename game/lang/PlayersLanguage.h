#pragma once
// Which language the player gets: the one chosen in the settings (kept with them), else the
// system's (the desktop's locale, the browser's language), else English.
#include <string>
#include <string_view>

namespace engine {
class Scene;
}

namespace game {

inline constexpr const char* kLanguageKey = "language";

// The game's language for a locale or language tag ("de_DE.UTF-8", "pt-BR", "ru"), or empty
// when it speaks none of it. "C" and "POSIX" are English.
std::string MatchLanguage(std::string_view tag);
// The first of a list of tags ("de-DE:en-US", a browser's languages) the game speaks, or empty.
std::string FirstSpoken(std::string_view list);
// The desktop's choice, as gettext reads it: LANGUAGE's list, then LC_ALL, LC_MESSAGES and
// LANG; the first the game speaks, else English. `get` reads a variable (std::getenv).
std::string LanguageFromEnvironment(const char* (*get)(const char*));

// Speaks the stored choice, or `system` when none is stored.
void UsePlayersLanguage(engine::Scene& scene, const std::string& system);
// Speaks `code` and keeps it as the player's choice.
void ChooseLanguage(engine::Scene& scene, const std::string& code);

}  // namespace game
