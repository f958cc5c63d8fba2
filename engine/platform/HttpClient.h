#pragma once
// Requests to a web service without waiting for them: Send returns at once and the reply comes
// back later on the main thread, through the main-thread queue (MainThread.h), at the start of
// a frame. The desktop sends on a thread of its own with libcurl; the page through the
// browser's fetch. A request that cannot reach its server ends with status 0 and a transport
// error; nothing ever blocks the frame.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/SceneSystem.h"
#include "engine/platform/internal/MainThread.h"

namespace engine {

class Scene;

struct HttpRequest {
  std::string method = "GET";
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  long timeoutMs = 10000;  // the whole exchange, connection included
};

struct HttpReply {
  int status = 0;               // 0: no answer (the error says why)
  std::string body;             // at most kMaxReplyBytes
  std::string error;            // a transport error ("connection refused"), empty when answered
  long retryAfterSeconds = -1;  // the Retry-After header, when there was one

  bool answered() const { return status != 0; }
};

using HttpCallback = std::function<void(const HttpReply&)>;

inline constexpr size_t kMaxReplyBytes = 1 << 20;

// The transport under the system: the desktop's or the page's, or a test's.
class HttpTransport {
 public:
  virtual ~HttpTransport() = default;
  // Any thread may call; `done` may run on any thread, once.
  virtual void Send(HttpRequest request, std::function<void(HttpReply)> done) = 0;
};

// libcurl on a worker thread (the desktop), or fetch (the page).
std::shared_ptr<HttpTransport> MakePlatformTransport();

// The scene's requests: scene.System<HttpClient>().Send(...).
class HttpClient : public SceneSystem {
 public:
  explicit HttpClient(Scene& scene);
  ~HttpClient() override;

  // Sends `request`; `callback` runs on the main thread with the reply, unless the scene has
  // ended by then.
  void Send(HttpRequest request, HttpCallback callback);
  // Requests sent whose reply has not yet been handed to its callback.
  size_t inFlight() const { return *inFlight_; }
  // Replaces the transport (tests); nullptr brings the platform's back.
  void SetTransport(std::shared_ptr<HttpTransport> transport);

 private:
  std::shared_ptr<MainThreadQueue> mainThread_;
  std::shared_ptr<HttpTransport> transport_;
  std::shared_ptr<size_t> inFlight_ = std::make_shared<size_t>(0);  // main thread only
};

}  // namespace engine
