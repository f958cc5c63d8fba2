// flightline-server: the game's online service (docs/online.md).
#include <malloc.h>
#include <signal.h>
#include <sodium.h>
#include <sys/stat.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <thread>

#include "engine/log/Log.h"
#include "server/Api.h"
#include "server/HttpServer.h"
#include "server/Schema.h"

namespace {

// Printed on stdout for --help and on stderr after the reason when Parse refuses the line. The
// defaults quoted here are kept elsewhere, such as the 32 and 16 connections in main and the 600
// in Options, so change both together.
constexpr const char* kUsage =
    "usage: flightline-server [--data DIR | --database URL [--read-database URL]] [--port N]\n"
    "                         [--address A] [--site DIR] [--workers N] [--threads N]\n"
    "                         [--connections N] [--today YYYY-MM-DD] [--trust-forwarded] "
    "[--quiet]\n"
    "  --data DIR          keep the SQLite database in DIR/flightline.sqlite (default: the data\n"
    "                      folder's flightline/server)\n"
    "  --database URL      use PostgreSQL instead (a postgresql:// URL as libpq reads it)\n"
    "  --read-database URL read lists, level pages and boards from this replica of it\n"
    "  --port N            listen on port N (default 8088; 0: a free one, printed)\n"
    "  --address A         listen on address A (default 127.0.0.1)\n"
    "  --site DIR          also serve the browser build's page from DIR at /\n"
    "  --workers N         threads that replay strokes (default: one a core)\n"
    "  --threads N         connections served at once (default 128)\n"
    "  --connections N     database connections (default 32 for SQLite, 16 for PostgreSQL)\n"
    "  --address-limit N   requests a minute from one address (default 600)\n"
    "  --today DATE        take DATE as today for the daily board\n"
    "  --trust-forwarded   take the client's address from X-Forwarded-For (behind a balancer)\n"
    "  --quiet             no log line a request\n";

// What Parse makes of the command line. Zero in workers or connections stands for "not given",
// which is why their options refuse 0; main then picks 32 or 16 connections.
struct Options {
  std::string data;
  std::string database;
  std::string readDatabase;
  std::optional<game::CalendarDate> today;
  server::HttpOptions http;
  size_t workers = 0;
  size_t connections = 0;
  int64_t addressLimit = 600;
};

// Takes the text only if all of it is one number in range: "80x" stops at the x, so end falls
// short, and "" or a number too big for long sets ec. A number out of range has still been written
// to out when this returns false, so out counts only on true.
bool Number(const std::string& text, long min, long max, long& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && out >= min && out <= max;
}

// Exits 2 with the reason on a bad command line.
Options Parse(int argc, char** argv) {
  Options o;
  // Never returns, as std::exit ends the process; the code after each call relies on that and goes
  // on as if the check had passed.
  auto fail = [](const std::string& why) {
    std::cerr << "flightline-server: " << why << "\n" << kUsage;
    std::exit(2);
  };
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--help") {
      std::cout << kUsage;
      std::exit(0);
    }
    // Options without a value must be handled above the next-argument check and leave by continue,
    // since everything below it takes the next argument as its value.
    if (arg == "--trust-forwarded") {
      o.http.trustForwarded = true;
      continue;
    }
    if (arg == "--quiet") {
      o.http.quiet = true;
      continue;
    }
    // Runs before the name is looked at, so an unknown option at the end of the line is told that
    // it needs a value. It also keeps argv[++i] inside the array.
    if (i + 1 >= argc || std::string(argv[i + 1]).empty()) fail(arg + " needs a value");
    std::string value = argv[++i];
    long n = 0;
    if (arg == "--data") {
      o.data = value;
    } else if (arg == "--database") {
      // rfind from position 0 can match only at the start, so this is a prefix test; the rest of
      // the URL is left to the database code.
      if (value.rfind("postgresql://", 0) != 0 && value.rfind("postgres://", 0) != 0) {
        fail("--database takes a postgresql:// URL");
      }
      o.database = value;
    } else if (arg == "--read-database") {
      if (value.rfind("postgresql://", 0) != 0 && value.rfind("postgres://", 0) != 0) {
        fail("--read-database takes a postgresql:// URL");
      }
      o.readDatabase = value;
    } else if (arg == "--port") {
      // 0 is allowed and asks for a free port; main prints the one chosen.
      if (!Number(value, 0, 65535, n)) fail("--port takes 0 to 65535, not " + value);
      o.http.port = static_cast<int>(n);
    } else if (arg == "--address") {
      o.http.address = value;
    } else if (arg == "--site") {
      if (!std::filesystem::is_directory(value)) fail("--site: " + value + " is not a folder");
      o.http.site = value;
    } else if (arg == "--workers") {
      if (!Number(value, 1, 256, n)) fail("--workers takes 1 to 256, not " + value);
      o.workers = static_cast<size_t>(n);
    } else if (arg == "--threads") {
      if (!Number(value, 4, 4096, n)) fail("--threads takes 4 to 4096, not " + value);
      o.http.threads = static_cast<size_t>(n);
    } else if (arg == "--connections") {
      if (!Number(value, 1, 1024, n)) fail("--connections takes 1 to 1024, not " + value);
      o.connections = static_cast<size_t>(n);
    } else if (arg == "--address-limit") {
      if (!Number(value, 1, 1000000000, n))
        fail("--address-limit takes 1 to 1000000000, not " + value);
      o.addressLimit = n;
    } else if (arg == "--today") {
      o.today = game::ParseDate(value);
      if (!o.today) fail("--today takes a date YYYY-MM-DD, not " + value);
    } else {
      fail("unknown option " + arg);
    }
  }
  // Checked after the loop so that the order of the options does not matter: --read-database may
  // stand before --database.
  if (!o.data.empty() && !o.database.empty()) fail("--data and --database exclude each other");
  if (!o.readDatabase.empty() && o.database.empty()) fail("--read-database needs --database");
  return o;
}

// Takes XDG_DATA_HOME, then HOME with .local/share, then the current folder; a variable that is
// set but empty counts as unset. With only HOME=/srv/game the result is
// /srv/game/.local/share/flightline/server.
std::string DefaultDataFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  std::filesystem::path base = xdg && *xdg     ? std::filesystem::path(xdg)
                               : home && *home ? std::filesystem::path(home) / ".local/share"
                                               : std::filesystem::path(".");
  return (base / "flightline" / "server").string();
}

}  // namespace

int main(int argc, char** argv) {
  Options o = Parse(argc, argv);
  // A hundred threads each with a malloc arena of its own keep what their requests once
  // allocated; a few shared arenas hold the server's memory to what it uses.
  mallopt(M_ARENA_MAX, 4);
  engine::log::SetStderrLevel(engine::LogLevel::Info);
  // sodium_init returns 1 when it has been initialised before, so only a negative result is a
  // failure.
  if (sodium_init() < 0) {
    std::cerr << "flightline-server: libsodium could not be initialised\n";
    return 1;
  }
  // Every thread made from here on leaves SIGINT and SIGTERM to the one that waits for them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // sigwait below needs these signals blocked: otherwise their default action would end the
  // process before Stop could run.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  // A write to a connection the client has closed then fails with an error instead of ending the
  // process.
  signal(SIGPIPE, SIG_IGN);

  // Declared ahead of the limiter, the API and the HTTP server, which are given references or
  // pointers to them; locals are destroyed in reverse order, so the databases go last.
  std::unique_ptr<server::Database> db;
  std::unique_ptr<server::Database> replica;
  try {
    if (!o.database.empty()) {
      db = server::Database::OpenPostgres(o.database, o.connections ? o.connections : 16);
    } else {
      std::string folder = o.data.empty() ? DefaultDataFolder() : o.data;
      // With an error_code the call reports failure here instead of throwing past the
      // DatabaseError handler below. A folder that already exists is no error.
      std::error_code ec;
      std::filesystem::create_directories(folder, ec);
      if (ec || !std::filesystem::is_directory(folder)) {
        std::cerr << "flightline-server: cannot make the data folder " << folder << ": "
                  << ec.message() << "\n";
        return 1;
      }
      // Narrows the folder to its owner before the database is opened in it. This applies to an
      // existing --data folder too, so other users who shared it lose their access.
      chmod(folder.c_str(), 0700);
      db = server::Database::OpenSqlite(folder + "/flightline.sqlite",
                                        o.connections ? o.connections : 32);
    }
    // Brings the main database up to date before the replica is opened and before any request is
    // served. The replica itself is not migrated here.
    server::Migrate(*db);
    if (!o.readDatabase.empty()) {
      replica = server::Database::OpenPostgres(o.readDatabase, o.connections ? o.connections : 16);
    }
  } catch (const server::DatabaseError& e) {
    std::cerr << "flightline-server: " << e.what() << "\n";
    return 1;
  }

  // The second argument never falls below 128: with --workers absent it is 64 + 8 * 8 = 128, and
  // 16 workers make it 192.
  server::Verifier verifier(o.workers, 64 + 8 * std::max<size_t>(o.workers, 8));
  server::RateLimiter limits(*db);
  server::ApiOptions apiOptions;
  apiOptions.today = o.today;
  apiOptions.addressLimit = o.addressLimit;
  // Null unless --read-database was given.
  apiOptions.lists = replica.get();
  server::Api api(*db, verifier, limits, apiOptions);
  server::HttpServer http(api, o.http);
  std::string error;
  // Binding comes before the stopper thread is started, so this early return leaves no joinable
  // thread behind, whose destructor would end the process. It also comes before port() is read for
  // the message below.
  if (!http.Bind(error)) {
    std::cerr << "flightline-server: " << error << "\n";
    return 1;
  }
  // Takes one signal and turns it into a call of Stop from an ordinary thread, where locks and
  // other calls barred from a signal handler are allowed. It uses main's locals by reference, so
  // main must join it before returning.
  std::thread stopper([&] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    http.Stop();
  });
  // std::endl flushes, so a program that started the server with port 0 can read the port at once,
  // even through a pipe.
  std::cout << "flightline-server: listening on http://" << o.http.address << ":" << http.port()
            << "/ (" << (o.database.empty() ? "SQLite" : "PostgreSQL") << ", " << verifier.workers()
            << " replay workers)" << std::endl;
  http.Run();
  // Run returned without a signal (the socket failed): wake the waiting thread to end.
  pthread_kill(stopper.native_handle(), SIGTERM);
  // SIGTERM is blocked in that thread, so the kill only ends its sigwait and not the process. On
  // this path Stop is called after Run has returned. After a real signal the thread has already
  // taken it, and its handle stays valid until this join.
  stopper.join();
  return 0;
}
