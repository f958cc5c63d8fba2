#pragma once
// A content bundle: named assets from one folder or one archive file (see BundleFormat.h),
// loaded like resources, synchronously or as requests polled once per frame. An asset's name
// is its entry's path ("Sounds/buttonClick.wav"), that path without extension, or the bare
// file name without extension ("buttonClick").
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/internal/AssetLoading.h"
#include "engine/assets/internal/AssetRequest.h"
#include "engine/assets/internal/Loader.h"
#include "engine/log/Log.h"

namespace engine {

class ContentBundle {
 public:
  ContentBundle(std::shared_ptr<const detail::BundleSource> source,
                std::shared_ptr<detail::Loader> loader)
      : source_(std::move(source)), loader_(std::move(loader)) {}

  const std::string& path() const { return source_->path(); }
  // Every entry's path, sorted.
  const std::vector<std::string>& AssetPaths() const { return source_->names(); }

  // Empty when the bundle holds no such asset (or it is corrupt: that is also logged).
  template <typename T>
  std::shared_ptr<T> LoadAsset(std::string_view name) const {
    detail::LoadOutcome out = detail::LoadFromBundle<T>(source_, name);
    if (!out.error.empty()) log::Error("{}", out.error);
    return std::static_pointer_cast<T>(out.asset);
  }
  template <typename T>
  AssetRequest<T> RequestAsset(std::string_view name) const {
    return AssetRequest<T>(loader_->Submit([source = source_, n = std::string(name)] {
      return detail::LoadFromBundle<T>(source, n);
    }));
  }

 private:
  std::shared_ptr<const detail::BundleSource> source_;
  std::shared_ptr<detail::Loader> loader_;
};

}  // namespace engine
