#pragma once
// An asynchronous load. The caller polls isDone() once per frame; a request is never done in
// the frame in which it was made, and in headless runs it is done in exactly the next frame,
// so runs stay repeatable.
#include <functional>
#include <memory>
#include <string>

namespace engine {

namespace detail {

struct LoadOutcome {
  std::shared_ptr<void> asset;  // empty: missing or failed
  std::string error;            // why it failed; empty for a plain miss
};

// Shared by the main thread and the loader thread; see Loader for who touches what.
struct RequestState {
  // Loader thread, under the loader's mutex.
  bool finished = false;
  LoadOutcome outcome;
  // Main thread only.
  long requestFrame = 0;
  bool done = false;
  LoadOutcome result;
  // Runs on the main thread as the request is handed over (wraps what must not be made on
  // the loader thread).
  std::function<void(LoadOutcome&)> finish;
};

}  // namespace detail

template <typename T>
class AssetRequest {
 public:
  AssetRequest() = default;
  explicit AssetRequest(std::shared_ptr<detail::RequestState> state) : state_(std::move(state)) {}

  // False for a default-made request that asks for nothing.
  bool valid() const { return state_ != nullptr; }
  bool isDone() const { return state_ && state_->done; }
  // The loaded asset once done; empty while loading, and for a missing or corrupt file.
  std::shared_ptr<T> asset() const {
    return isDone() ? std::static_pointer_cast<T>(state_->result.asset) : nullptr;
  }
  // Why a done request has no asset, when the file was there but could not be read.
  std::string error() const { return isDone() ? state_->result.error : std::string(); }

 private:
  std::shared_ptr<detail::RequestState> state_;
};

}  // namespace engine
