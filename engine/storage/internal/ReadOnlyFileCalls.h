#pragma once
// File calls that read but refuse every change (EROFS): for a process that found the data
// directory held by another, so that nothing it does can write over the other's files.
#include "engine/storage/internal/FileCalls.h"

namespace engine {

class ReadOnlyFileCalls : public FileCalls {
 public:
  bool ReadOnly() const override { return true; }

 protected:
  int Before(std::string_view call, std::string_view path) override;
  int BeforeOpen(std::string_view path, int flags) override;
};

}  // namespace engine
