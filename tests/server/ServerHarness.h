#pragma once
// The real flightline-server started on loopback for the tests: its own process, its port read
// from the line it prints, stopped (or killed) at the end. A throwaway PostgreSQL cluster for
// the tests that need one, made with initdb in a temporary folder and run as an unprivileged
// user. A small JSON client over HTTP.
#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace httplib {
class Client;
}

namespace server_test {

// Runs `argv` and waits for it; its exit status, its output in `output`.
int RunCommand(const std::vector<std::string>& argv, std::string* output = nullptr);

class ServerProcess {
 public:
  // flightline-server with `args` (the port is always a free one).
  explicit ServerProcess(std::vector<std::string> args);
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  bool running() const { return pid_ > 0; }
  int port() const { return port_; }
  pid_t pid() const { return pid_; }
  const std::string& startError() const { return error_; }
  // SIGTERM and wait; the exit status.
  int Stop();
  // SIGKILL, as a crash would.
  void Kill();

 private:
  pid_t pid_ = -1;
  int port_ = 0;
  std::string error_;
};

// A PostgreSQL cluster of its own: initdb into a temporary folder, the server on a Unix socket
// there, as the user `nobody` when the tests run as root (PostgreSQL refuses to run as root).
class PostgresCluster {
 public:
  // Nothing, with `why`, when it cannot be had (no PostgreSQL installed, no such user).
  static std::unique_ptr<PostgresCluster> Start(std::string& why);
  ~PostgresCluster();
  // A new empty database; its URL for --database.
  std::string NewDatabase();

 private:
  PostgresCluster() = default;
  std::filesystem::path folder_;
  std::string bin_;
  std::string user_;  // who runs the server process, empty: this one
  int databases_ = 0;
};

struct Reply {
  int status = 0;
  nlohmann::json body;
  std::string retryAfter;
  std::string error() const { return body.is_object() ? body.value("error", "") : ""; }
};

class Client {
 public:
  explicit Client(int port);
  ~Client();
  Client(Client&&) noexcept;
  Client& operator=(Client&&) noexcept;
  // The address the server counts this client's requests under (X-Forwarded-For, which the
  // test servers trust), so every test's accounts have their own limits.
  void SetAddress(std::string address) { address_ = std::move(address); }
  void SetAuth(const std::string& id, const std::string& secret) {
    auth_ = "Bearer " + id + "." + secret;
  }
  void SetAuth(const nlohmann::json& account) {
    SetAuth(account["id"].get<std::string>(), account["secret"].get<std::string>());
  }
  void ClearAuth() { auth_.clear(); }

  Reply Get(const std::string& path);
  Reply Post(const std::string& path, const nlohmann::json& body);
  Reply Put(const std::string& path, const nlohmann::json& body);
  Reply Delete(const std::string& path);
  // A body as it is, with its own content type.
  Reply Raw(const std::string& method, const std::string& path, const std::string& body,
            const std::string& contentType);

 private:
  std::unique_ptr<httplib::Client> http_;
  std::string address_ = "10.0.0.1";
  std::string auth_;
};

// The daily book's day: its level's code comes from the server, its proven stroke from here.
nlohmann::json BookStroke(const std::string& date);

}  // namespace server_test
