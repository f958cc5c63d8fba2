#pragma once
// Shared by the fuzz targets: a scratch directory for the run and a quiet log.
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/log/Log.h"

namespace fuzz {

// Made once per fuzzing process, removed at exit.
inline const std::filesystem::path& ScratchDir() {
  static const std::filesystem::path dir = [] {
    engine::log::SetStderrEnabled(false);  // damaged inputs warn on every run
    const char* base = std::getenv("TMPDIR");
    std::string tmpl = std::string(base && *base ? base : "/tmp") + "/flightline-fuzz-XXXXXX";
    if (!mkdtemp(tmpl.data())) abort();
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(ScratchDir(), ec);
    });
    return std::filesystem::path(tmpl);
  }();
  return dir;
}

}  // namespace fuzz
