/*
 * Runs each test against its own server process and its own storage. SetUp turns the backend
 * parameter into storage arguments and starts the server; clients then reach it through its port,
 * and TearDown expects a zero exit status. The expected budget comes from replaying the day's
 * stroke inside the test program.
 */
#include "ServerFixture.h"

#include <cstdlib>
#include <filesystem>

#include "game/levels/DailyBook.h"
#include "game/levels/DailyLevel.h"
#include "server/Verifier.h"

namespace server_test {

// The statics are initialised once, `reason` first because Start writes into it. A failed start is
// remembered too: later calls return nullptr with the same reason.
PostgresCluster* SharedCluster(std::string& why) {
  static std::string reason;
  static std::unique_ptr<PostgresCluster> cluster = PostgresCluster::Start(reason);
  why = reason;
  return cluster.get();
}

// An empty result means the backend cannot be had, with the cause in `skip`; SetUp then skips the
// test.
std::vector<std::string> StorageArgs(Backend backend, std::string& skip) {
  if (backend == Backend::Postgres) {
    PostgresCluster* cluster = SharedCluster(skip);
    if (!cluster) return {};
    return {"--database", cluster->NewDatabase()};
  }
  char folder[] = "/tmp/flightline-server-test-XXXXXX";
  if (!mkdtemp(folder)) {
    skip = "no temporary folder";
    return {};
  }
  return {"--data", folder};
}

void ServerTest::SetUp() {
  std::string skip;
  std::vector<std::string> args = StorageArgs(GetParam(), skip);
  if (args.empty()) GTEST_SKIP() << skip;
  args.insert(args.end(), {"--today", kToday, "--workers", "2"});
  server_ = std::make_unique<ServerProcess>(args);
  ASSERT_TRUE(server_->running()) << server_->startError();
}

void ServerTest::TearDown() {
  // The server is null after a skipped SetUp and not running after Kill, so neither case is
  // checked.
  if (server_ && server_->running()) {
    EXPECT_EQ(server_->Stop(), 0);
  }
}

Client ServerTest::NewClient() {
  Client client(server_->port());
  ++clients_;
  client.SetAddress("10.1." + std::to_string(clients_ / 250) + "." +
                    std::to_string(clients_ % 250));
  return client;
}

nlohmann::json ServerTest::NewAccount(Client& client, const std::string& name) {
  nlohmann::json body = nlohmann::json::object();
  if (!name.empty()) body["name"] = name;
  Reply r = client.Post("/v1/accounts", body);
  EXPECT_EQ(r.status, 201) << r.body.dump();
  client.SetAuth(r.body);
  return r.body;
}

nlohmann::json ServerTest::Clearing(int extraStill) {
  nlohmann::json stroke = BookStroke(kToday);
  nlohmann::json last = stroke["points"].back();
  for (int i = 0; i < extraStill; ++i) stroke["points"].push_back(last);
  return stroke;
}

int ServerTest::Budget(int extraStill) { return TodaysBudget(extraStill); }

int TodaysBudget(int extraStill) {
  game::CalendarDate date = *game::ParseDate(kToday);
  const game::DailyEntry* entry = game::ShippedDailyBook()->Find(date);
  server::Stroke stroke{entry->waitFrames, entry->points};
  // Repeats the last point as Clearing does, so both describe the same stroke for equal
  // `extraStill`.
  for (int i = 0; i < extraStill; ++i) stroke.points.push_back(entry->points.back());
  server::Verdict verdict =
      server::PlayStroke(game::MakeDailyCandidate(date, entry->attempt), stroke);
  EXPECT_TRUE(verdict.cleared) << verdict.outcome;
  return verdict.best;
}

std::string ServerTest::TodaysCode() {
  Client client = NewClient();
  Reply r = client.Get(std::string("/v1/daily/") + kToday);
  EXPECT_EQ(r.status, 200);
  return r.body.value("code", "");
}

std::string BackendName(const ::testing::TestParamInfo<Backend>& info) {
  return info.param == Backend::Sqlite ? "Sqlite" : "Postgres";
}

}  // namespace server_test
