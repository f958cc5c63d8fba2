#pragma once
// What the page's script and the game say to each other (web/site/page.js is the other side).
#include <string>

namespace app::web {

class BrowserGame;

// The game the page's calls go to; it lives as long as the page.
void AttachToPage(BrowserGame* game);
// The browser's languages, most wanted first, as tags between ':' ("de-DE:de:en").
std::string BrowserLanguages();
// The game quit (the back key on the start menu): the page offers to play again.
void TellPageGameEnded();
// The game cannot start: the page shows why.
void TellPageFailed(const std::string& why);

}  // namespace app::web
