/*
 * Counts each request, passes it to the transport and brings the reply back through the
 * main-thread queue, where the callback runs. A reply on its way holds only weak references to
 * queue and counter, so it is dropped once they are gone.
 */
#include "engine/platform/HttpClient.h"

#include "engine/core/Scene.h"

namespace engine {

HttpClient::HttpClient(Scene& scene)
    : mainThread_(scene.System<MainThread>().queue()), transport_(MakePlatformTransport()) {}

HttpClient::~HttpClient() = default;

void HttpClient::SetTransport(std::shared_ptr<HttpTransport> transport) {
  transport_ = transport ? std::move(transport) : MakePlatformTransport();
}

void HttpClient::Send(HttpRequest request, HttpCallback callback) {
  ++*inFlight_;
  std::weak_ptr<size_t> count = inFlight_;
  std::weak_ptr<MainThreadQueue> queue = mainThread_;
  transport_->Send(std::move(request), [queue, count, callback](HttpReply reply) {
    std::shared_ptr<MainThreadQueue> q = queue.lock();
    if (!q) return;  // the scene has ended: nobody is waiting
    q->Post([count, callback, reply = std::move(reply)] {
      std::shared_ptr<size_t> n = count.lock();
      if (!n) return;
      // Lowered first, so a callback reading inFlight() no longer counts its own request.
      --*n;
      if (callback) callback(reply);
    });
  });
}

}  // namespace engine
