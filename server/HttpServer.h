#pragma once
// The routes over HTTP (cpp-httplib): keep-alive, a timeout on every connection, a cap on
// every head and body, JSON error bodies for what the library refuses itself, the browser
// build's page at / when a site folder is given, one log line a request (never a secret).
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "server/Api.h"

namespace httplib {
class Server;
}

namespace server {

inline constexpr size_t kMaxBody = 64 * 1024;

struct HttpOptions {
  std::string address = "127.0.0.1";
  int port = 8088;
  std::string site;             // the page's folder; empty: none
  size_t threads = 128;         // connections served at once
  bool trustForwarded = false;  // the client's address from X-Forwarded-For's last entry
  bool quiet = false;           // no line a request
};

class HttpServer {
 public:
  HttpServer(Api& api, HttpOptions options);
  ~HttpServer();
  // Binds the port; false with `error` set when it cannot.
  bool Bind(std::string& error);
  int port() const { return port_; }
  // Serves until Stop.
  void Run();
  void Stop();

 private:
  Api& api_;
  HttpOptions options_;
  std::unique_ptr<httplib::Server> http_;
  int port_ = 0;
};

}  // namespace server
