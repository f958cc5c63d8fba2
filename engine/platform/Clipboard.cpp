#include "engine/platform/Clipboard.h"

#include <SDL2/SDL.h>

#include "engine/core/Scene.h"
#include "engine/core/internal/SdlLibrary.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

namespace {

#ifndef __EMSCRIPTEN__
// SDL's clipboard belongs to its video system; before a window opens it cannot be reached
// (and SDL is not even loaded).
const SdlCalls* SystemClipboard() {
  const SdlCalls* sdl = SdlIfOpen();
  return sdl && sdl->WasInit(SDL_INIT_VIDEO) != 0 ? sdl : nullptr;
}
#else
// clang-format off
EM_JS(void, flightline_clipboard_write, (const char* text), {
  if (Module["writeClipboard"]) Module["writeClipboard"](UTF8ToString(text));
});
EM_JS(int, flightline_clipboard_read, (), {
  if (!Module["readClipboard"]) return 0;
  Module["readClipboard"]();
  return 1;
});
// clang-format on
#endif

}  // namespace

Clipboard::Clipboard(Scene& scene) { scene.AddStep(FramePhase::Input, this); }

std::string Clipboard::SetText(const std::string& text) {
#ifdef __EMSCRIPTEN__
  // The page writes it to the system clipboard (and offers the share sheet on a phone).
  kept_ = text;
  flightline_clipboard_write(text.c_str());
  return {};
#else
  const SdlCalls* sdl = SystemClipboard();
  if (!sdl) {
    kept_ = text;
    return {};
  }
  if (sdl->SetClipboardText(text.c_str()) != 0) {
    return std::string("the clipboard refused the text: ") + sdl->GetError();
  }
  return {};
#endif
}

std::string Clipboard::Text() const {
#ifdef __EMSCRIPTEN__
  return kept_;
#else
  const SdlCalls* sdl = SystemClipboard();
  if (!sdl) return kept_;
  char* text = sdl->GetClipboardText();
  if (!text) return {};
  std::string out(text);
  sdl->free(text);
  return out;
#endif
}

void Clipboard::RequestText(std::function<void(const std::string&)> done) {
#ifdef __EMSCRIPTEN__
  waiting_.push_back(std::move(done));
  if (asked_) return;
  asked_ = flightline_clipboard_read() != 0;
  if (!asked_) Deliver(kept_);  // no page to ask: what was copied here
#else
  done(Text());
#endif
}

void Clipboard::Deliver(const std::string& text) {
  kept_ = text;
  asked_ = false;
  arrived_ = true;
}

void Clipboard::Step(FramePhase) {
  if (!arrived_) return;
  arrived_ = false;
  std::vector<std::function<void(const std::string&)>> waiting;
  waiting.swap(waiting_);
  for (auto& done : waiting) done(kept_);
}

}  // namespace engine
