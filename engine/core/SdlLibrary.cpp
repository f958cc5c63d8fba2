/*
 * Fills a table of SDL function pointers on first use and hands the same table to every later
 * caller. Sdl triggers the opening and reports failure, while SdlIfOpen only looks at the atomic
 * flag that a successful opening sets. Both read one function-local static, so the work runs once
 * even when threads race.
 */
#include "engine/core/internal/SdlLibrary.h"

#include <atomic>

#ifndef __EMSCRIPTEN__
#include "engine/core/internal/SharedLibrary.h"
#endif

namespace engine {

namespace {

struct Opened {
  SdlCalls calls;
  std::string error;
};

std::atomic<bool> opened{false};

const Opened& Open() {
  // A failure is kept as well: later calls get the same error and the library is not tried again.
  static const Opened result = [] {
    Opened o;
    SdlCalls& c = o.calls;
#ifdef __EMSCRIPTEN__
#define FLIGHTLINE_SDL_CALL(name) c.name = &SDL_##name
#else
    // Static, so the library object outlives this initializer, as the pointers taken from it must.
    static SharedLibrary library(FLIGHTLINE_SDL_LIBRARY);
#define FLIGHTLINE_SDL_CALL(name) library.Bind(c.name, "SDL_" #name)
#endif
    // Each field of SdlCalls needs its line here; a field left out would stay nullptr with no
    // error. InitSubSystem, for example, is looked up as "SDL_InitSubSystem".
    FLIGHTLINE_SDL_CALL(InitSubSystem);
    FLIGHTLINE_SDL_CALL(QuitSubSystem);
    FLIGHTLINE_SDL_CALL(WasInit);
    FLIGHTLINE_SDL_CALL(SetHint);
    FLIGHTLINE_SDL_CALL(GetError);
    FLIGHTLINE_SDL_CALL(free);
    FLIGHTLINE_SDL_CALL(Delay);
    FLIGHTLINE_SDL_CALL(GetPerformanceCounter);
    FLIGHTLINE_SDL_CALL(GetPerformanceFrequency);
    FLIGHTLINE_SDL_CALL(GetCurrentVideoDriver);
    FLIGHTLINE_SDL_CALL(GetDisplayUsableBounds);
    FLIGHTLINE_SDL_CALL(CreateWindow);
    FLIGHTLINE_SDL_CALL(DestroyWindow);
    FLIGHTLINE_SDL_CALL(GetWindowFlags);
    FLIGHTLINE_SDL_CALL(GetWindowSize);
    FLIGHTLINE_SDL_CALL(SetWindowSize);
    FLIGHTLINE_SDL_CALL(SetWindowMinimumSize);
    FLIGHTLINE_SDL_CALL(SetWindowFullscreen);
    FLIGHTLINE_SDL_CALL(SetWindowIcon);
    FLIGHTLINE_SDL_CALL(CreateRGBSurfaceWithFormat);
    FLIGHTLINE_SDL_CALL(FreeSurface);
    FLIGHTLINE_SDL_CALL(PollEvent);
    FLIGHTLINE_SDL_CALL(GL_SetAttribute);
    FLIGHTLINE_SDL_CALL(GL_CreateContext);
    FLIGHTLINE_SDL_CALL(GL_DeleteContext);
    FLIGHTLINE_SDL_CALL(GL_MakeCurrent);
    FLIGHTLINE_SDL_CALL(GL_SetSwapInterval);
    FLIGHTLINE_SDL_CALL(GL_SwapWindow);
    FLIGHTLINE_SDL_CALL(GL_GetDrawableSize);
    FLIGHTLINE_SDL_CALL(GetClipboardText);
    FLIGHTLINE_SDL_CALL(SetClipboardText);
    FLIGHTLINE_SDL_CALL(OpenAudioDevice);
    FLIGHTLINE_SDL_CALL(CloseAudioDevice);
    FLIGHTLINE_SDL_CALL(PauseAudioDevice);
#undef FLIGHTLINE_SDL_CALL
#ifndef __EMSCRIPTEN__
    if (!library.ok()) o.error = library.error();
#endif
    // Set just before the static is complete; a thread that already sees true waits inside Open
    // until it is.
    opened.store(o.error.empty());
    return o;
  }();
  return result;
}

}  // namespace

const SdlCalls* Sdl(std::string* error) {
  const Opened& o = Open();
  if (!o.error.empty()) {
    if (error) *error = o.error;
    return nullptr;
  }
  return &o.calls;
}

const SdlCalls* SdlIfOpen() { return opened.load() ? &Open().calls : nullptr; }

}  // namespace engine
