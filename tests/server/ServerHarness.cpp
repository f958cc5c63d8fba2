/*
 * Starts external programs and talks to them: Spawn launches a child with its output on a pipe,
 * RunCommand waits for one to finish, and ServerProcess keeps one running. PostgresCluster builds
 * on RunCommand for its setup, its databases and its shutdown. Client turns each HTTP exchange
 * into a Reply through Raw. Temporary folders and child processes belong to the objects that made
 * them, whose destructors clean up.
 */
#include "ServerHarness.h"

#include <fcntl.h>
#include <httplib.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "game/levels/DailyBook.h"

extern char** environ;

namespace server_test {
namespace {

// Returns the child's pid, or -1 on failure. The program must be given as a path, since
// posix_spawn does not search PATH. With a negative `outFd` the child keeps the caller's output.
// The copies made by dup2 stay open across exec although the pipe itself is close-on-exec.
pid_t Spawn(const std::vector<std::string>& argv, int outFd) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (outFd >= 0) {
    posix_spawn_file_actions_adddup2(&actions, outFd, 1);
    posix_spawn_file_actions_adddup2(&actions, outFd, 2);
  }
  pid_t pid = -1;
  if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

}  // namespace

// Returns -1 when the command could not be run or waited for, and 128 plus the signal number when
// a signal ended it: SIGKILL, 9, gives 137. The output is read to its end before waiting, because
// a child blocked on a full pipe would never exit.
int RunCommand(const std::vector<std::string>& argv, std::string* output) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return -1;
  pid_t pid = Spawn(argv, fds[1]);
  // While this copy of the write end stayed open, the read loop would never see the end of the
  // output.
  close(fds[1]);
  std::string out;
  char buffer[4096];
  ssize_t n;
  while ((n = read(fds[0], buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
  if (output) *output = out;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

ServerProcess::ServerProcess(std::vector<std::string> args) {
  std::vector<std::string> argv = {FLIGHTLINE_SERVER_BINARY, "--port", "0", "--quiet",
                                   "--trust-forwarded"};
  argv.insert(argv.end(), args.begin(), args.end());
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    error_ = "no pipe";
    return;
  }
  pid_ = Spawn(argv, fds[1]);
  close(fds[1]);
  // Its first line says where it listens; anything else is why it did not start.
  std::string out;
  // Reading one byte at a time takes nothing beyond the newline, so the thread below gets the rest
  // intact.
  char c;
  while (read(fds[0], &c, 1) == 1 && c != '\n') out += c;
  // The rest of its output (errors) goes on to the test's.
  std::thread([fd = fds[0]] {
    // The thread has its own copy of the descriptor and closes it. Draining the pipe keeps the
    // server from blocking on a full one.
    char buffer[4096];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0) {
      if (write(2, buffer, static_cast<size_t>(n)) < 0) break;
    }
    close(fd);
  }).detach();
  size_t at = out.find("127.0.0.1:");
  if (pid_ < 0 || at == std::string::npos) {
    error_ = "flightline-server did not start: " + out;
    // The child may still be alive after printing something unexpected, so it is ended and reaped
    // here.
    if (pid_ > 0) Stop();
    pid_ = -1;
    return;
  }
  port_ = std::atoi(out.c_str() + at + 10);
}

ServerProcess::~ServerProcess() {
  if (pid_ > 0) Stop();
}

// Waits without a time limit. Clearing `pid_` makes a second call return -1 and leaves the
// destructor nothing to do.
int ServerProcess::Stop() {
  if (pid_ <= 0) return -1;
  kill(pid_, SIGTERM);
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void ServerProcess::Kill() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  // Reaps the child so that it does not remain a zombie.
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

// Takes the newest listed version that has initdb. On each early return the partly built cluster
// is destroyed, and its destructor removes the folder if one was made.
std::unique_ptr<PostgresCluster> PostgresCluster::Start(std::string& why) {
  std::unique_ptr<PostgresCluster> cluster(new PostgresCluster);
  for (const char* version : {"17", "16", "15", "14", "13"}) {
    std::string bin = std::string("/usr/lib/postgresql/") + version + "/bin";
    if (std::filesystem::exists(bin + "/initdb")) {
      cluster->bin_ = bin;
      break;
    }
  }
  if (cluster->bin_.empty()) {
    why = "PostgreSQL is not installed (the postgresql package)";
    return nullptr;
  }
  char folder[] = "/tmp/flightline-pg-XXXXXX";
  if (!mkdtemp(folder)) {
    why = "no temporary folder";
    return nullptr;
  }
  cluster->folder_ = folder;
  if (geteuid() == 0) {
    // PostgreSQL will not run as root: the cluster belongs to nobody.
    passwd* user = getpwnam("nobody");
    if (!user) {
      why = "the tests run as root and there is no user \"nobody\" to run PostgreSQL as";
      return nullptr;
    }
    cluster->user_ = "nobody";
    // mkdtemp makes the folder accessible to its owner only, so `nobody` could not create the data
    // directory without this.
    if (chown(folder, user->pw_uid, user->pw_gid) != 0) {
      why = "cannot give the cluster's folder to nobody";
      return nullptr;
    }
  }
  // Prefixes a command with runuser when a user is set; otherwise the command runs unchanged.
  auto as = [&](std::vector<std::string> argv) {
    if (!cluster->user_.empty())
      argv.insert(argv.begin(), {"/usr/sbin/runuser", "-u", cluster->user_, "--"});
    return argv;
  };
  std::string data = cluster->folder_.string() + "/data";
  std::string out;
  if (RunCommand(as({cluster->bin_ + "/initdb", "-D", data, "-A", "trust", "-U", "flightline",
                     "--no-sync", "-E", "UTF8"}),
                 &out) != 0) {
    why = "initdb failed: " + out;
    return nullptr;
  }
  // A Unix socket in the folder only; fsync off: the cluster is thrown away (the server's own
  // durability is tested on SQLite, where the file is ours).
  std::string options = "-c listen_addresses='' -k " + cluster->folder_.string() +
                        " -c fsync=off -c max_connections=200 -c shared_buffers=32MB";
  // With -l the server logs to a file instead of holding open the pipe that RunCommand reads to
  // its end. With -w the command returns once the server accepts connections or the start has
  // failed.
  if (RunCommand(as({cluster->bin_ + "/pg_ctl", "-D", data, "-l",
                     cluster->folder_.string() + "/log", "-o", options, "-w", "start"}),
                 &out) != 0) {
    why = "PostgreSQL did not start: " + out;
    return nullptr;
  }
  return cluster;
}

// An empty folder means nothing was created. Otherwise the stop is tried even if the server never
// started, and its result is ignored. Waiting for it keeps the files from being removed under a
// running server.
PostgresCluster::~PostgresCluster() {
  if (folder_.empty()) return;
  std::vector<std::string> stop = {
      bin_ + "/pg_ctl", "-D", folder_.string() + "/data", "-m", "fast", "-w", "stop"};
  if (!user_.empty()) stop.insert(stop.begin(), {"/usr/sbin/runuser", "-u", user_, "--"});
  RunCommand(stop);
  std::error_code ec;
  std::filesystem::remove_all(folder_, ec);
}

std::string PostgresCluster::NewDatabase() {
  std::string name = "flightline_" + std::to_string(++databases_);
  std::string out;
  // A host that is a directory path selects the Unix socket there. No runuser is needed, since the
  // cluster's trust authentication accepts the user name given.
  RunCommand({bin_ + "/createdb", "-h", folder_.string(), "-U", "flightline", name}, &out);
  return "postgresql:///" + name + "?host=" + folder_.string() + "&user=flightline";
}

Client::Client(int port) : http_(std::make_unique<httplib::Client>("127.0.0.1", port)) {
  http_->set_keep_alive(true);
  http_->set_tcp_nodelay(true);
  http_->set_read_timeout(30, 0);
}

// Defined here, where httplib::Client is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
Client::~Client() = default;
Client::Client(Client&&) noexcept = default;
Client& Client::operator=(Client&&) noexcept = default;

// Status 0 means that no HTTP response arrived. A method other than the four named is sent as
// PATCH.
Reply Client::Raw(const std::string& method, const std::string& path, const std::string& body,
                  const std::string& contentType) {
  httplib::Headers headers = {{"X-Forwarded-For", address_}};
  if (!auth_.empty()) headers.emplace("Authorization", auth_);
  httplib::Result result = [&] {
    if (method == "GET") return http_->Get(path, headers);
    if (method == "POST") return http_->Post(path, headers, body, contentType);
    if (method == "PUT") return http_->Put(path, headers, body, contentType);
    if (method == "DELETE") return http_->Delete(path, headers, body, contentType);
    return http_->Patch(path, headers, body, contentType);
  }();
  Reply reply;
  if (!result) return reply;
  reply.status = result->status;
  // With exceptions off, a body that is not JSON becomes a discarded value, for which
  // Reply::error() gives an empty string.
  reply.body = nlohmann::json::parse(result->body, nullptr, false);
  reply.retryAfter = result->get_header_value("Retry-After");
  return reply;
}

Reply Client::Get(const std::string& path) { return Raw("GET", path, "", ""); }
Reply Client::Post(const std::string& path, const nlohmann::json& body) {
  return Raw("POST", path, body.dump(), "application/json");
}
Reply Client::Put(const std::string& path, const nlohmann::json& body) {
  return Raw("PUT", path, body.dump(), "application/json");
}
Reply Client::Delete(const std::string& path) { return Raw("DELETE", path, "", ""); }

// Gives {"wait": frames, "points": [[x, y], ...]}, or JSON null when the book or the day's entry
// is absent. The date must parse, as the result is dereferenced unchecked.
nlohmann::json BookStroke(const std::string& date) {
  const game::DailyBook* book = game::ShippedDailyBook();
  const game::DailyEntry* entry = book ? book->Find(*game::ParseDate(date)) : nullptr;
  if (!entry) return nullptr;
  nlohmann::json points = nlohmann::json::array();
  for (engine::Vec2 p : entry->points) points.push_back({p.x, p.y});
  return {{"wait", entry->waitFrames}, {"points", points}};
}

}  // namespace server_test
