// The kept clips, and Assets::Request<AudioClip>, which asks them first. It makes clips, so it
// lives with the audio (engine/audio sits above engine/assets), as LoadClipInBackground does.
#include "engine/audio/internal/KeptClips.h"

#include "engine/assets/Assets.h"

namespace engine {

namespace {

size_t BytesOf(const AudioData& data) {
  // Mapped samples are the file's pages, not memory of ours.
  return data.samples.size() * sizeof(float) +
         (data.pcm16.mapped() ? 0 : data.pcm16.size() * sizeof(int16_t));
}

}  // namespace

std::shared_ptr<AudioClip> KeptClips::Find(const std::string& path) const {
  auto it = byPath_.find(path);
  if (it == byPath_.end()) return nullptr;
  std::shared_ptr<const AudioData> data = it->second.data.lock();
  if (!data) return nullptr;
  const Entry& e = it->second;
  return AudioClip::Decoded(e.name, e.origin, std::move(data), e.reader);
}

void KeptClips::Keep(const std::string& path, const AudioClip& clip) {
  std::shared_ptr<const AudioData> data = clip.data();
  if (!data) return;
  Entry& e = byPath_[path];
  if (e.held) {
    heldBytes_ -= BytesOf(*e.held);
    e.held.reset();
  }
  e.name = clip.name();
  e.origin = clip.origin();
  e.reader = clip.reader();
  e.data = data;
  const size_t bytes = BytesOf(*data);
  if (bytes <= kShortBytes && heldBytes_ + bytes <= kBudgetBytes) {
    e.held = std::move(data);
    heldBytes_ += bytes;
  }
}

template <>
AssetRequest<AudioClip> Assets::Request<AudioClip>(std::string_view path) const {
  std::string key(path);
  if (!keptClips_) keptClips_ = std::make_shared<KeptClips>();
  if (std::shared_ptr<AudioClip> clip = keptClips_->Find(key)) {
    return AssetRequest<AudioClip>(loader_->SubmitDone({std::move(clip), {}}));
  }
  // Noted as the result is handed over, on the main thread; not when the folder changed since.
  std::weak_ptr<KeptClips> kept = keptClips_;
  return AssetRequest<AudioClip>(
      loader_->Submit([root = root_, key] { return detail::LoadFromRoot<AudioClip>(root, key); },
                      [kept, key](detail::LoadOutcome& out) {
                        std::shared_ptr<KeptClips> clips = kept.lock();
                        if (clips && out.asset)
                          clips->Keep(key, *std::static_pointer_cast<AudioClip>(out.asset));
                      }));
}

}  // namespace engine
