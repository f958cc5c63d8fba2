/*
 * Passes HTTP requests to the Api and writes its answers back as JSON. The constructor sets the
 * limits, mounts the site folder when one is given and registers one handler for six methods; that
 * handler runs on the pool's threads, so several calls may be inside `api_` at once. Bind has to
 * succeed before Run, which only accepts on the socket already bound and blocks until Stop.
 */
#include "server/HttpServer.h"

#include <httplib.h>

#include <chrono>

#include "engine/log/Log.h"

namespace server {
namespace {

// A header of "a, b" gives "b": a proxy appends the peer it saw, while earlier entries may be
// whatever the client sent. The result is cut to 64 characters, and a blank last entry falls back
// to the socket's own address.
std::string ClientAddress(const httplib::Request& req, bool trustForwarded) {
  if (trustForwarded && req.has_header("X-Forwarded-For")) {
    std::string chain = req.get_header_value("X-Forwarded-For");
    size_t comma = chain.rfind(',');
    std::string last = comma == std::string::npos ? chain : chain.substr(comma + 1);
    size_t begin = last.find_first_not_of(' ');
    size_t end = last.find_last_not_of(' ');
    if (begin != std::string::npos) return last.substr(begin, end - begin + 1).substr(0, 64);
  }
  return req.remote_addr;
}

}  // namespace

HttpServer::HttpServer(Api& api, HttpOptions options)
    : api_(api), options_(std::move(options)), http_(std::make_unique<httplib::Server>()) {
  httplib::Server& s = *http_;
  size_t threads = options_.threads;
  // The library takes ownership of the pool. A kept-alive connection holds its thread while it
  // lasts, which is why the idle timeout below is short.
  s.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  s.set_tcp_nodelay(true);
  s.set_keep_alive_max_count(100);
  s.set_keep_alive_timeout(5);
  s.set_read_timeout(5, 0);
  s.set_write_timeout(5, 0);
  s.set_payload_max_length(kMaxBody);
  if (!options_.site.empty()) {
    s.set_file_extension_and_mimetype_mapping("wasm", "application/wasm");
    s.set_file_extension_and_mimetype_mapping("webmanifest", "application/manifest+json");
    s.set_file_extension_and_mimetype_mapping("data", "application/octet-stream");
    // The library looks for a mounted file before it tries the GET handler, so a file wins over a
    // route of the same path.
    s.set_mount_point("/", options_.site);
  }
  auto handle = [this](const httplib::Request& req, httplib::Response& res) {
    auto start = std::chrono::steady_clock::now();
    Request r;
    r.method = req.method;
    r.path = req.path;
    for (const auto& [k, v] : req.params) r.query.emplace(k, v);
    r.authorization = req.get_header_value("Authorization");
    r.contentType = req.get_header_value("Content-Type");
    r.body = req.body;
    r.address = ClientAddress(req, options_.trustForwarded);
    Response out = api_.Handle(r);
    res.status = out.status;
    res.set_content(out.body, "application/json");
    if (out.retryAfter > 0) res.set_header("Retry-After", std::to_string(out.retryAfter));
    res.set_header("Cache-Control", "no-store");
    if (!options_.quiet) {
      double ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count();
      // The path holds ids only (secrets and codes travel in headers and bodies).
      engine::log::Info("{} {} {} {:.1f} ms{}{}", r.method, r.path, out.status, ms,
                        out.account.empty() ? "" : " account ", out.account);
    }
  };
  const char* any = R"(/.*)";
  s.Get(any, handle);
  s.Post(any, handle);
  s.Put(any, handle);
  s.Delete(any, handle);
  s.Patch(any, handle);
  s.Options(any, handle);
  // What the library refuses before a handler runs (a body over the cap, a bad request line):
  // the same JSON body as every other refusal.
  s.set_error_handler([](const httplib::Request&, httplib::Response& res) {
    // The library calls this for the Api's own error answers too; their body is already written
    // and must stay.
    if (!res.body.empty()) return;
    std::string code = "bad_request", message = "the request could not be read";
    if (res.status == 413) {
      code = "body_too_large";
      message = "the body is larger than 64 KiB";
    } else if (res.status == 414 || res.status == 431) {
      code = "head_too_large";
      message = "the request line or headers are longer than 8 KiB";
    } else if (res.status == 404) {
      code = "not_found";
      message = "no such file";
    }
    res.set_content(ErrorBody(code, message), "application/json");
  });
}

// Defined here because the header only forward-declares httplib::Server, and unique_ptr needs the
// whole type to delete it.
HttpServer::~HttpServer() = default;

bool HttpServer::Bind(std::string& error) {
  // Port 0 lets the system choose a free port, which port() then reports. Both branches leave -1
  // on failure.
  if (options_.port == 0) {
    port_ = http_->bind_to_any_port(options_.address);
  } else {
    port_ = http_->bind_to_port(options_.address, options_.port) ? options_.port : -1;
  }
  if (port_ <= 0) {
    error = "cannot listen on " + options_.address + ":" + std::to_string(options_.port);
    return false;
  }
  return true;
}

void HttpServer::Run() { http_->listen_after_bind(); }

void HttpServer::Stop() { http_->stop(); }

}  // namespace server
