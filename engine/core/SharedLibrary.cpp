/*
 * Opens a shared library by name and looks up its symbols, keeping failures as text instead of
 * throwing them.
 */
#include "engine/core/internal/SharedLibrary.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include <utility>

namespace engine {

#ifndef __EMSCRIPTEN__

SharedLibrary::SharedLibrary(std::string name) : name_(std::move(name)) {
  handle_ = dlopen(name_.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* why = dlerror();
    error_ = "cannot load " + name_ + ": " + (why ? why : "unknown error");
  }
}

void* SharedLibrary::FindSymbol(const char* symbol) {
  if (!handle_) return nullptr;
  dlerror();
  void* found = dlsym(handle_, symbol);
  // Only the first failure is kept, so later missing symbols do not replace the one reported.
  if (!found && error_.empty()) error_ = name_ + " has no " + symbol;
  return found;
}

#endif

}  // namespace engine
