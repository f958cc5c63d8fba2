#include "engine/platform/Clipboard.h"

#include <SDL2/SDL.h>

namespace engine {

namespace {

// SDL's clipboard belongs to its video system; before a window opens it cannot be reached.
bool SystemClipboard() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

}  // namespace

std::string Clipboard::SetText(const std::string& text) {
  if (!SystemClipboard()) {
    kept_ = text;
    return {};
  }
  if (SDL_SetClipboardText(text.c_str()) != 0) {
    return std::string("the clipboard refused the text: ") + SDL_GetError();
  }
  return {};
}

std::string Clipboard::Text() const {
  if (!SystemClipboard()) return kept_;
  char* text = SDL_GetClipboardText();
  if (!text) return {};
  std::string out(text);
  SDL_free(text);
  return out;
}

}  // namespace engine
