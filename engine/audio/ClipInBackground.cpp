// Assets::LoadClipInBackground: the header read now, the samples on the loader thread. It
// makes clips, so it lives with the audio (engine/audio sits above engine/assets).
#include <fstream>
#include <future>

#include "engine/assets/Assets.h"
#include "engine/assets/internal/AssetPath.h"
#include "engine/audio/AudioClip.h"

namespace engine {

namespace {

// Enough for the chunks in front of the samples of any file the game writes or reads.
constexpr size_t kHeadBytes = 64 * 1024;

bool ReadHead(const std::filesystem::path& file, std::vector<uint8_t>& head, size_t& size) {
  std::error_code ec;
  size = static_cast<size_t>(std::filesystem::file_size(file, ec));
  std::ifstream in(file, std::ios::binary);
  if (ec || !in) return false;
  head.resize(std::min(size, kHeadBytes));
  return head.empty() ||
         in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
}

}  // namespace

std::shared_ptr<AudioClip> Assets::LoadClipInBackground(std::string_view path) const {
  std::filesystem::path file;
  std::string error;
  if (!detail::FindRootAsset(root_, path, AssetTraits<AudioClip>::kExtensions, file, error)) {
    if (!error.empty()) log::Error("{}", error);
    return nullptr;
  }
  std::vector<uint8_t> head;
  size_t size = 0;
  AudioFormat format;
  // Not a WAV file, or one whose header is unusual or damaged: the whole load here, which also
  // reports what is wrong exactly as Load does.
  if (!ReadHead(file, head, size) || !ProbeWav(head, size, format).empty()) {
    return Load<AudioClip>(path);
  }
  AssetReader reader = detail::FileReader(file);
  auto samples = std::make_shared<std::promise<DecodeResult>>();
  auto clip = AudioClip::Arriving(std::string(Stem(path)), file.string(), format,
                                  samples->get_future(), reader);
  loader_->Submit(
      // A block at a time from the file: the music's file is never held whole beside its samples.
      // It stops when the scene ends first: a short run need not wait for the music at its end.
      [file, reader, stop = &loader_->stopping()] {
        auto decoded = std::make_shared<DecodeResult>();
        if (DecodeWavFile(file, *decoded, stop)) return detail::LoadOutcome{decoded, {}};
        std::vector<uint8_t> bytes;
        if (!reader(bytes, decoded->error)) return detail::LoadOutcome{decoded, {}};
        *decoded = DecodeAudio(bytes);
        return detail::LoadOutcome{decoded, {}};
      },
      // On the main thread: the clip takes its samples (or reports their fault) when next read.
      [samples](detail::LoadOutcome& out) {
        samples->set_value(std::move(*std::static_pointer_cast<DecodeResult>(out.asset)));
        out.asset.reset();
      });
  return clip;
}

}  // namespace engine
