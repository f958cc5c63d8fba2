#include "app/web/PageBridge.h"

#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>

#include "app/web/BrowserGame.h"

namespace app::web {

namespace {

BrowserGame* attached = nullptr;  // the page's one game

// JSON text in memory the page's script frees.
char* Answer(const nlohmann::json& answer) {
  std::string json = answer.dump();
  char* out = static_cast<char*>(std::malloc(json.size() + 1));
  if (out) std::memcpy(out, json.c_str(), json.size() + 1);
  return out;
}

}  // namespace

// clang-format off
EM_JS(void, flightline_page_ended, (), {
  if (Module["onGameEnded"]) Module["onGameEnded"]();
});
EM_JS(void, flightline_page_failed, (const char* why), {
  if (Module["onGameFailed"]) Module["onGameFailed"](UTF8ToString(why));
});
// clang-format on

void AttachToPage(BrowserGame* game) { attached = game; }
std::string BrowserLanguages() {
  const char* list = emscripten_run_script_string(
      "(navigator.languages && navigator.languages.length ? navigator.languages"
      " : [navigator.language || '']).join(':')");
  return list ? list : "";
}
void TellPageGameEnded() { flightline_page_ended(); }
void TellPageFailed(const std::string& why) { flightline_page_failed(why.c_str()); }

}  // namespace app::web

extern "C" {

// Lines of the automation language. Returns {"ok", "printed", "error"} as JSON text, in memory
// the caller frees.
EMSCRIPTEN_KEEPALIVE char* flightline_run(const char* text) {
  nlohmann::json answer;
  if (!app::web::attached) {
    answer = {{"ok", false}, {"printed", ""}, {"error", "the game has not started"}};
  } else {
    app::web::ScriptRun run = app::web::attached->Run(text ? text : "");
    answer = {{"ok", run.ok}, {"printed", run.printed}, {"error", run.error}};
  }
  return app::web::Answer(answer);
}

// Where on the canvas `what` is (BrowserGame::Locate): {"ok", "x", "y", "width", "height",
// "error"} as JSON text
// in memory the caller frees.
EMSCRIPTEN_KEEPALIVE char* flightline_locate(const char* what) {
  app::web::PagePoint p = app::web::attached ? app::web::attached->Locate(what ? what : "")
                                             : app::web::PagePoint{false, 0, 0, "no game"};
  return app::web::Answer({{"ok", p.ok},
                           {"x", p.x},
                           {"y", p.y},
                           {"width", p.width},
                           {"height", p.height},
                           {"error", p.error}});
}

// The page's worker has answered the editor's proof `id` with `json`.
EMSCRIPTEN_KEEPALIVE void flightline_proved(int id, const char* json) {
  if (app::web::attached) app::web::attached->Proved(id, json ? json : "");
}

// The system clipboard's text, read after the player's tap (empty when none was given).
EMSCRIPTEN_KEEPALIVE void flightline_clipboard_text(const char* text) {
  if (app::web::attached) app::web::attached->ClipboardRead(text ? text : "");
}

// The browser's back gesture.
EMSCRIPTEN_KEEPALIVE void flightline_back() {
  if (app::web::attached) app::web::attached->Back();
}

// The music's package is mounted (the page fetches it once the start menu shows).
EMSCRIPTEN_KEEPALIVE void flightline_assets_arrived() {
  if (app::web::attached) app::web::attached->AssetsArrived();
}

// The browser could not read the kept progress back (1), or refused to keep a save (0).
EMSCRIPTEN_KEEPALIVE void flightline_progress_not_kept(int unread) {
  if (app::web::attached) app::web::attached->ProgressNotKept(unread != 0);
}

}  // extern "C"
