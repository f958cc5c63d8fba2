// Requests through the desktop's transport to a one-shot responder on loopback: the reply comes
// on the main thread in a later frame with its status, body and Retry-After; a server that is
// not there is a transport error, never a wait; a reply after its scene has ended goes nowhere.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/Scene.h"
#include "engine/platform/HttpClient.h"

namespace engine {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// Accepts one connection on 127.0.0.1, reads the request's head and body, answers `reply`.
class OneShotServer {
 public:
  explicit OneShotServer(std::string reply) : reply_(std::move(reply)) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    EXPECT_EQ(listen(listener_, 1), 0);
    socklen_t size = sizeof a;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &size);
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~OneShotServer() {
    shutdown(listener_, SHUT_RDWR);  // a request never sent leaves accept waiting
    thread_.join();
    close(listener_);
  }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  const std::string& request() const { return request_; }  // after the reply has come

 private:
  void Serve() {
    int c = accept(listener_, nullptr, nullptr);
    if (c < 0) return;
    char buffer[4096];
    for (;;) {
      ssize_t n = read(c, buffer, sizeof buffer);
      if (n <= 0) break;
      request_.append(buffer, static_cast<size_t>(n));
      size_t head = request_.find("\r\n\r\n");
      if (head == std::string::npos) continue;
      size_t length = request_.find("Content-Length: ");
      size_t body = length == std::string::npos ? 0 : std::stoul(request_.substr(length + 16));
      if (request_.size() >= head + 4 + body) break;
    }
    ssize_t written = write(c, reply_.data(), reply_.size());
    EXPECT_EQ(written, static_cast<ssize_t>(reply_.size()));
    close(c);
  }

  std::string reply_;
  int listener_ = -1;
  int port_ = 0;
  std::string request_;
  std::thread thread_;
};

// Frames until `done` (at most 10 s of real time).
template <typename F>
void FramesUntil(Scene& scene, F done) {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done() && std::chrono::steady_clock::now() < until) {
    scene.RunFrame(kDt);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

TEST(HttpClientTest, AReplyComesOnTheMainThreadInALaterFrameWithItsStatusBodyAndWait) {
  OneShotServer server(
      "HTTP/1.1 429 Too Many Requests\r\nContent-Type: application/json\r\nRetry-After: 7\r\n"
      "Content-Length: 20\r\nConnection: close\r\n\r\n{\"error\":\"too_many\"}");
  Scene scene;
  HttpClient& client = scene.System<HttpClient>();
  HttpRequest request;
  request.method = "POST";
  request.url = server.url("/v1/things");
  request.headers = {{"Content-Type", "application/json"}};
  request.body = R"({"a":1})";
  std::optional<HttpReply> reply;
  const std::thread::id main = std::this_thread::get_id();
  client.Send(request, [&](const HttpReply& r) {
    EXPECT_EQ(std::this_thread::get_id(), main);
    reply = r;
  });
  EXPECT_FALSE(reply);  // never inside the call
  EXPECT_EQ(client.inFlight(), 1u);
  FramesUntil(scene, [&] { return reply.has_value(); });
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 429);
  EXPECT_EQ(reply->body, R"({"error":"too_many"})");
  EXPECT_EQ(reply->retryAfterSeconds, 7);
  EXPECT_TRUE(reply->error.empty());
  EXPECT_EQ(client.inFlight(), 0u);
  EXPECT_NE(server.request().find("POST /v1/things HTTP/1.1"), std::string::npos);
  EXPECT_NE(server.request().find(R"({"a":1})"), std::string::npos);
}

TEST(HttpClientTest, NoServerIsATransportErrorAndARefusedSchemeIsNeverSent) {
  // A port that was free a moment ago: nothing listens there now.
  int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(probe, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  socklen_t size = sizeof a;
  getsockname(probe, reinterpret_cast<sockaddr*>(&a), &size);
  int port = ntohs(a.sin_port);
  close(probe);

  Scene scene;
  HttpClient& client = scene.System<HttpClient>();
  std::vector<HttpReply> replies;
  for (const std::string& url : {"http://127.0.0.1:" + std::to_string(port) + "/v1/health",
                                 std::string("file:///etc/passwd")}) {
    HttpRequest request;
    request.url = url;
    client.Send(request, [&](const HttpReply& r) { replies.push_back(r); });
  }
  FramesUntil(scene, [&] { return replies.size() == 2; });
  ASSERT_EQ(replies.size(), 2u);
  for (const HttpReply& r : replies) {
    EXPECT_FALSE(r.answered());
    EXPECT_FALSE(r.error.empty());
    EXPECT_TRUE(r.body.empty());
  }
}

TEST(HttpClientTest, AReplyAfterItsSceneHasEndedGoesNowhere) {
  OneShotServer server("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}");
  bool called = false;
  {
    Scene scene;
    HttpRequest request;
    request.url = server.url("/v1/health");
    scene.System<HttpClient>().Send(request, [&](const HttpReply&) { called = true; });
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace engine
