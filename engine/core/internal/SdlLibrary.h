#pragma once
// SDL's calls, from the library opened when the window or the sound device first needs it
// instead of linked: a headless run (scripts, replays, tests, the solver) never loads SDL and
// the 45 libraries it brings (X11, Wayland, PulseAudio, ALSA ...), about 3 ms and 4 MiB a
// start. The browser build links SDL, and these are its own functions there.
#include <SDL2/SDL.h>

#include <string>

namespace engine {

struct SdlCalls {
  decltype(&SDL_InitSubSystem) InitSubSystem = nullptr;
  decltype(&SDL_QuitSubSystem) QuitSubSystem = nullptr;
  decltype(&SDL_WasInit) WasInit = nullptr;
  decltype(&SDL_SetHint) SetHint = nullptr;
  decltype(&SDL_GetError) GetError = nullptr;
  decltype(&SDL_free) free = nullptr;
  decltype(&SDL_Delay) Delay = nullptr;
  decltype(&SDL_GetPerformanceCounter) GetPerformanceCounter = nullptr;
  decltype(&SDL_GetPerformanceFrequency) GetPerformanceFrequency = nullptr;
  decltype(&SDL_GetCurrentVideoDriver) GetCurrentVideoDriver = nullptr;
  decltype(&SDL_GetDisplayUsableBounds) GetDisplayUsableBounds = nullptr;
  decltype(&SDL_CreateWindow) CreateWindow = nullptr;
  decltype(&SDL_DestroyWindow) DestroyWindow = nullptr;
  decltype(&SDL_GetWindowFlags) GetWindowFlags = nullptr;
  decltype(&SDL_GetWindowSize) GetWindowSize = nullptr;
  decltype(&SDL_SetWindowSize) SetWindowSize = nullptr;
  decltype(&SDL_SetWindowMinimumSize) SetWindowMinimumSize = nullptr;
  decltype(&SDL_SetWindowFullscreen) SetWindowFullscreen = nullptr;
  decltype(&SDL_SetWindowIcon) SetWindowIcon = nullptr;
  decltype(&SDL_CreateRGBSurfaceWithFormat) CreateRGBSurfaceWithFormat = nullptr;
  decltype(&SDL_FreeSurface) FreeSurface = nullptr;
  decltype(&SDL_PollEvent) PollEvent = nullptr;
  decltype(&SDL_GL_SetAttribute) GL_SetAttribute = nullptr;
  decltype(&SDL_GL_CreateContext) GL_CreateContext = nullptr;
  decltype(&SDL_GL_DeleteContext) GL_DeleteContext = nullptr;
  decltype(&SDL_GL_MakeCurrent) GL_MakeCurrent = nullptr;
  decltype(&SDL_GL_SetSwapInterval) GL_SetSwapInterval = nullptr;
  decltype(&SDL_GL_SwapWindow) GL_SwapWindow = nullptr;
  decltype(&SDL_GL_GetDrawableSize) GL_GetDrawableSize = nullptr;
  decltype(&SDL_GetClipboardText) GetClipboardText = nullptr;
  decltype(&SDL_SetClipboardText) SetClipboardText = nullptr;
  decltype(&SDL_OpenAudioDevice) OpenAudioDevice = nullptr;
  decltype(&SDL_CloseAudioDevice) CloseAudioDevice = nullptr;
  decltype(&SDL_PauseAudioDevice) PauseAudioDevice = nullptr;
};

// Opens SDL (once for the process, from any thread) and gives its calls; nullptr when the
// library or one of the calls is missing, with `error` set to "cannot load libSDL2-2.0.so.0:
// ...".
const SdlCalls* Sdl(std::string* error = nullptr);

// SDL's calls when something has opened it already, else nullptr, without opening it: for
// what only asks SDL about a window that may never have opened (the clipboard).
const SdlCalls* SdlIfOpen();

}  // namespace engine
