#include "engine/storage/internal/FileEvents.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The page's script keeps the data directory in the browser's storage (web/site/page.js).
EM_JS(void, flightline_files_written, (), {
  if (Module["onFilesWritten"]) Module["onFilesWritten"]();
});
#endif

namespace engine {

void NotifyFilesWritten() {
#ifdef __EMSCRIPTEN__
  flightline_files_written();
#endif
}

}  // namespace engine
