#pragma once
// The clips an Assets system decoded for its requests, by path: a sound played again is not
// read and decoded again on the loader thread. Samples are kept while any clip holds them, and
// those of short clips (the effects) for good, up to a budget; each request gets a clip of its
// own over them, as a fresh decode of the file would give. Main thread only. A file changed
// under the folder after it was decoded is not read again (installs replace files, and only
// while the game runs); one that was missing or damaged is never kept.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioClip.h"

namespace engine {

class KeptClips {
 public:
  // Short enough to keep for good, and how much may be kept so.
  static constexpr size_t kShortBytes = 512 * 1024;
  static constexpr size_t kBudgetBytes = 4 * 1024 * 1024;

  // A new clip over the kept samples of `path`; empty when none are kept.
  std::shared_ptr<AudioClip> Find(const std::string& path) const;
  // Notes the samples of `clip`, just decoded from `path`.
  void Keep(const std::string& path, const AudioClip& clip);

  size_t heldBytes() const { return heldBytes_; }

 private:
  struct Entry {
    std::string name;
    std::string origin;
    AssetReader reader;
    std::weak_ptr<const AudioData> data;
    std::shared_ptr<const AudioData> held;  // a short clip's, for good
  };
  std::unordered_map<std::string, Entry> byPath_;
  size_t heldBytes_ = 0;
};

}  // namespace engine
