// The server under list reads, over HTTP on loopback, started as its own process:
//   ListReads/Sqlite, ListReads/Postgres: 64 keep-alive connections reading level lists (every
//   sort, first pages and pages after a cursor) for 5 s from 10,000 levels stored; reads a
//   second and latency percentiles. Goals: SQLite at least 5,000 a second with p99 under
//   20 ms; PostgreSQL (a throwaway cluster, as the tests start) at least 3,000 with p99 under
//   30 ms.
//   MemoryWith100kLevels: the server's resident memory (peak and now) with 100,000 levels
//   stored, after reading lists over all of them (rss_after_lists), after verifying strokes on
//   8 workers (rss, each worker keeping its scene) and 7 s later (rss_idle, the scenes let go).
//   Goal: under 100 MiB.
// The levels are written straight into the database (a proof each would be 100,000 replays).
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "../../tests/server/ServerHarness.h"
#include "server/Database.h"
#include "server/Schema.h"
#include "server/Secrets.h"

namespace {

using Clock = std::chrono::steady_clock;

// Level i's id: i written in the typeable letters (ids made from codes could meet).
std::string BenchId(int i) {
  std::string id;
  for (size_t k = 0; k < server::kLevelIdLength;
       ++k, i /= static_cast<int>(server::kTypeable.size())) {
    id += server::kTypeable[static_cast<size_t>(i) % server::kTypeable.size()];
  }
  return id;
}

// `count` levels by one author, with plays and clears spread out, created a second apart.
void StoreLevels(server::Database& db, int count) {
  server::Migrate(db);
  db.Transact(true, [&](server::Connection& c) {
    c.Execute("INSERT INTO accounts (id, name, created) VALUES ('BENCHAUTHOR2', 'Bench', 0)", {});
    for (int i = 0; i < count; ++i) {
      int64_t plays = (i * 7919) % 1000, clears = plays ? (i * 104729) % (plays + 1) : 0;
      int64_t difficulty = plays ? 1000000 - clears * 1000000 / plays : -1;
      c.Execute(
          "INSERT INTO levels (id, code, name, author, created, plays, clears, likes, difficulty)"
          " VALUES ($1, $2, $3, 'BENCHAUTHOR2', $4, $5, $6, $7, $8)",
          {BenchId(i), "FL1 bench #1 E" + std::to_string(i), "Level " + std::to_string(i),
           int64_t{1798070400000} + i * 1000, plays, clears, int64_t{i % 13}, difficulty});
    }
  });
}

std::string TempFolder() {
  char folder[] = "/tmp/flightline-bench-XXXXXX";
  return mkdtemp(folder) ? folder : "/tmp";
}

struct Load {
  double perSecond = 0, p50 = 0, p99 = 0, failed = 0;
};

Load ReadLists(int port, int connections, double seconds) {
  std::atomic<bool> stop{false};
  std::vector<std::vector<double>> latencies(static_cast<size_t>(connections));
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  const char* sorts[] = {"newest", "played", "cleared", "hardest"};
  for (int t = 0; t < connections; ++t) {
    threads.emplace_back([&, t] {
      httplib::Client client("127.0.0.1", port);
      client.set_keep_alive(true);
      client.set_tcp_nodelay(true);
      httplib::Headers headers = {{"X-Forwarded-For", "10.5.0." + std::to_string(t)}};
      std::string cursor;
      for (int n = 0; !stop; ++n) {
        std::string path = std::string("/v1/levels?limit=20&sort=") + sorts[(n / 3 + t) % 4];
        if (n % 3 != 0 && !cursor.empty()) path += "&cursor=" + cursor;
        Clock::time_point begin = Clock::now();
        httplib::Result r = client.Get(path, headers);
        double ms = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
        if (!r || r->status != 200) {
          ++failures;
          continue;
        }
        latencies[static_cast<size_t>(t)].push_back(ms);
        size_t at = r->body.find("\"next\":\"");
        cursor = n % 3 == 2 || at == std::string::npos
                     ? ""
                     : r->body.substr(at + 8, r->body.find('"', at + 8) - at - 8);
      }
    });
  }
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  stop = true;
  for (std::thread& t : threads) t.join();
  std::vector<double> all;
  for (const auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
  std::sort(all.begin(), all.end());
  Load load;
  if (all.empty()) return load;
  load.perSecond = static_cast<double>(all.size()) / seconds;
  load.p50 = all[all.size() / 2];
  load.p99 = all[all.size() * 99 / 100];
  load.failed = failures;
  return load;
}

const std::vector<std::string> kServerArgs = {"--address-limit", "1000000000", "--workers", "8"};

void Report(benchmark::State& state, const Load& load) {
  state.counters["reads_per_s"] = load.perSecond;
  state.counters["p50_ms"] = load.p50;
  state.counters["p99_ms"] = load.p99;
  state.counters["failed"] = load.failed;
}

void ListReadsSqlite(benchmark::State& state) {
  std::string folder = TempFolder();
  StoreLevels(*server::Database::OpenSqlite(folder + "/flightline.sqlite", 1), 10000);
  std::vector<std::string> args = {"--data", folder};
  args.insert(args.end(), kServerArgs.begin(), kServerArgs.end());
  server_test::ServerProcess server(args);
  if (!server.running()) return state.SkipWithError(server.startError().c_str());
  for (auto _ : state) Report(state, ReadLists(server.port(), 64, 5));
  std::filesystem::remove_all(folder);
}
BENCHMARK(ListReadsSqlite)->Iterations(1)->Unit(benchmark::kSecond);

void ListReadsPostgres(benchmark::State& state) {
  std::string why;
  std::unique_ptr<server_test::PostgresCluster> cluster = server_test::PostgresCluster::Start(why);
  if (!cluster) return state.SkipWithError(why.c_str());
  std::string url = cluster->NewDatabase();
  StoreLevels(*server::Database::OpenPostgres(url, 1), 10000);
  std::vector<std::string> args = {"--database", url, "--connections", "32"};
  args.insert(args.end(), kServerArgs.begin(), kServerArgs.end());
  server_test::ServerProcess server(args);
  if (!server.running()) return state.SkipWithError(server.startError().c_str());
  for (auto _ : state) Report(state, ReadLists(server.port(), 64, 5));
}
BENCHMARK(ListReadsPostgres)->Iterations(1)->Unit(benchmark::kSecond);

double StatusMiB(int pid, const char* field) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(field, 0) == 0) return std::stod(line.substr(std::strlen(field))) / 1024.0;
  }
  return 0;
}

void MemoryWith100kLevels(benchmark::State& state) {
  std::string folder = TempFolder();
  StoreLevels(*server::Database::OpenSqlite(folder + "/flightline.sqlite", 1), 100000);
  std::vector<std::string> args = {"--data", folder, "--today", "2027-01-04"};
  args.insert(args.end(), kServerArgs.begin(), kServerArgs.end());
  server_test::ServerProcess server(args);
  if (!server.running()) return state.SkipWithError(server.startError().c_str());
  for (auto _ : state) {
    Load load = ReadLists(server.port(), 64, 3);
    state.counters["rss_after_lists_mib"] = StatusMiB(server.pid(), "VmRSS:");
    // Strokes verified on every worker, each in a scene of its own.
    std::vector<std::thread> players;
    for (int i = 0; i < 16; ++i) {
      players.emplace_back([&, i] {
        server_test::Client client(server.port());
        client.SetAddress("10.6.0." + std::to_string(i));
        client.SetAuth(client.Post("/v1/accounts", nlohmann::json::object()).body);
        client.Post("/v1/daily/2027-01-04/results",
                    {{"stroke", server_test::BookStroke("2027-01-04")}, {"best", 0}});
      });
    }
    for (std::thread& t : players) t.join();
    state.counters["reads_per_s"] = load.perSecond;
  }
  state.counters["rss_mib"] = StatusMiB(server.pid(), "VmRSS:");
  // The workers let their scenes go after 5 s without work.
  std::this_thread::sleep_for(std::chrono::seconds(7));
  state.counters["rss_idle_mib"] = StatusMiB(server.pid(), "VmRSS:");
  state.counters["peak_rss_mib"] = StatusMiB(server.pid(), "VmHWM:");
  std::filesystem::remove_all(folder);
}
BENCHMARK(MemoryWith100kLevels)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
