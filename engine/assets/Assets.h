#pragma once
// Assets by path under the assets folder, and content bundles. Paths are relative, with '/'
// between parts and usually no extension ("SoundManager/Sounds/buttonClick" finds
// buttonClick.wav or .ogg); a path that would leave the folder is refused. A missing asset
// loads as empty; a corrupt one loads as empty and logs an error naming the file.
//
//   auto clip = resources.Load<AudioClip>("SoundManager/Sounds/buttonClick");
//   auto request = resources.Request<AudioClip>("SoundManager/Music/backgroundMusic");
//   ... once per frame: if (request.isDone()) use(request.asset());
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/assets/AssetFolder.h"
#include "engine/assets/ContentBundle.h"
#include "engine/assets/internal/AssetLoading.h"
#include "engine/assets/internal/AssetRequest.h"
#include "engine/assets/internal/Loader.h"
#include "engine/core/SceneSystem.h"
#include "engine/log/Log.h"

namespace engine {

class AudioClip;
class KeptClips;
class Scene;

class Assets : public SceneSystem {
 public:
  explicit Assets(Scene& scene);
  ~Assets() override;

  // The assets folder; the program's own (AssetFolder()) unless set.
  void SetRoot(std::filesystem::path root) {
    root_ = std::move(root);
    keptClips_.reset();
  }
  const std::filesystem::path& root() const { return root_; }

  template <typename T>
  std::shared_ptr<T> Load(std::string_view path) const {
    detail::LoadOutcome out = TakeAhead(typeid(T), path);
    if (!out.asset && out.error.empty()) out = detail::LoadFromRoot<T>(root_, path);
    if (!out.error.empty()) log::Error("{}", out.error);
    return std::static_pointer_cast<T>(out.asset);
  }

  // An asset of the program's assets folder read and decoded before its scene exists, on any
  // thread: a start reads what its first frame needs while it waits on something else (the
  // system's font lookup). Given to the scene's Assets (Take), the next Load<T> of that path
  // gets it instead of reading the file, errors and all; nothing is kept after that Load.
  template <typename T>
  struct Ahead {
    std::string path;
    detail::LoadOutcome outcome;
  };
  template <typename T>
  static Ahead<T> ReadAhead(std::string_view path) {
    return {std::string(path), detail::LoadFromRoot<T>(AssetFolder(), path)};
  }
  // Dropped when this scene's root is another folder.
  template <typename T>
  void Take(Ahead<T> ahead) {
    if (root_ == AssetFolder()) ahead_.push_back({typeid(T), ahead.path, std::move(ahead.outcome)});
  }
  // Loads on the loader thread; done in a later frame (in headless runs: the next one). A clip
  // decoded for an earlier request is kept by its path (engine/audio/internal/KeptClips.h):
  // asked again, it is not read again, and its request is done in the next frame all the same,
  // with a clip of its own. Defined for clips in engine/audio/KeptClips.cpp.
  template <typename T>
  AssetRequest<T> Request(std::string_view path) const {
    return AssetRequest<T>(loader_->Submit(
        [root = root_, p = std::string(path)] { return detail::LoadFromRoot<T>(root, p); }));
  }

  // A clip at once, with its samples decoded on the loader thread and handed over in a later
  // frame (headless: the next); a source told to play it starts once they are there. Its
  // length is known at once for a WAV file; anything else decodes in the call, as Load does.
  // Missing: empty. A damaged header: empty and an error; damaged samples: the clip fails
  // to load, with an error, when they arrive. Defined in engine/audio/ClipInBackground.cpp.
  std::shared_ptr<AudioClip> LoadClipInBackground(std::string_view path) const;

  // A bundle folder or archive file; a relative path is taken under the root.
  std::shared_ptr<ContentBundle> LoadBundle(const std::filesystem::path& path) const;
  AssetRequest<ContentBundle> RequestBundle(const std::filesystem::path& path) const;

  // Files came under the root after the start (the page mounts its music once the start menu
  // shows); what found nothing may look again. The count of such arrivals, 0 on the desktop.
  void NoteArrived() { ++arrivals_; }
  int arrivals() const { return arrivals_; }

  void Step(FramePhase phase) override;

 private:
  std::filesystem::path Resolve(const std::filesystem::path& path) const;
  // The outcome read ahead for (type, path), taken out; an empty one when there is none.
  detail::LoadOutcome TakeAhead(std::type_index type, std::string_view path) const;
  struct Taken {
    std::type_index type;
    std::string path;
    detail::LoadOutcome outcome;
  };
  mutable std::vector<Taken> ahead_;  // Load takes them (a const read of the folder's files)
  Scene& scene_;
  std::filesystem::path root_;
  std::shared_ptr<detail::Loader> loader_;
  mutable std::shared_ptr<KeptClips> keptClips_;  // made by the first request of a clip
  int arrivals_ = 0;
};

template <>
AssetRequest<AudioClip> Assets::Request<AudioClip>(std::string_view path) const;

}  // namespace engine
