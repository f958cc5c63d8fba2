#include "engine/assets/Assets.h"

#include "engine/assets/AssetFolder.h"
#include "engine/core/Scene.h"

namespace engine {

Assets::Assets(Scene& scene)
    : scene_(scene), root_(AssetFolder()), loader_(std::make_shared<detail::Loader>()) {
  loader_->BeginFrame(scene.time().frameCount, false);
  // First in the frame, so every step of the frame sees the same requests done.
  scene.AddStep(FramePhase::Input, this);
}

Assets::~Assets() = default;

detail::LoadOutcome Assets::TakeAhead(std::type_index type, std::string_view path) const {
  for (auto it = ahead_.begin(); it != ahead_.end(); ++it) {
    if (it->type == type && it->path == path) {
      detail::LoadOutcome out = std::move(it->outcome);
      ahead_.erase(it);
      return out;
    }
  }
  return {};
}

void Assets::Step(FramePhase phase) {
  if (phase != FramePhase::Input) return;
  // Headless runs wait for last frame's requests, so they complete in the same frame each run.
  loader_->BeginFrame(scene_.time().frameCount, scene_.application().headless);
}

std::filesystem::path Assets::Resolve(const std::filesystem::path& path) const {
  return path.is_absolute() ? path : root_ / path;
}

std::shared_ptr<ContentBundle> Assets::LoadBundle(const std::filesystem::path& path) const {
  std::string error;
  auto source = detail::OpenBundleSource(Resolve(path), error);
  if (!source) {
    if (!error.empty()) log::Error("{}", error);
    return nullptr;
  }
  return std::make_shared<ContentBundle>(std::move(source), loader_);
}

AssetRequest<ContentBundle> Assets::RequestBundle(const std::filesystem::path& path) const {
  // The loader thread opens the source; the bundle itself is made on the main thread, since it
  // holds the loader and must never be the loader thread's to drop.
  std::weak_ptr<detail::Loader> loader = loader_;
  return AssetRequest<ContentBundle>(loader_->Submit(
      [file = Resolve(path)] {
        detail::LoadOutcome out;
        auto source = detail::OpenBundleSource(file, out.error);
        out.asset = std::const_pointer_cast<detail::BundleSource>(source);
        return out;
      },
      [loader](detail::LoadOutcome& out) {
        auto owner = loader.lock();
        if (!out.asset || !owner) return;
        auto source = std::static_pointer_cast<const detail::BundleSource>(out.asset);
        out.asset = std::make_shared<ContentBundle>(std::move(source), std::move(owner));
      }));
}

}  // namespace engine
