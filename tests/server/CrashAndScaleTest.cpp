// The server killed in the middle of a load loses no write it acknowledged; three servers on one
// PostgreSQL serve one player's play-through, each request sent to the next server.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <thread>

#include "ServerFixture.h"

namespace server_test {
namespace {

using nlohmann::json;

// The fixture holds no server of its own: the test has to kill one process and start a second on
// the same storage, so it manages both itself. The parameter picks the storage backend.
class CrashTest : public ::testing::TestWithParam<Backend> {};

TEST_P(CrashTest, KillMidLoadLosesNoAcknowledgedWrite) {
  std::string skip;
  // An empty list means the backend can't be used here, and skip then holds the reason. GTEST_SKIP
  // returns from the test body, so nothing below runs without storage.
  std::vector<std::string> storage = StorageArgs(GetParam(), skip);
  if (storage.empty()) GTEST_SKIP() << skip;
  // Copies the storage arguments on each call, so the restart gets the same ones as the first
  // start and has to find what the killed process left behind.
  auto start = [&] {
    std::vector<std::string> args = storage;
    args.insert(args.end(), {"--workers", "1"});
    return std::make_unique<ServerProcess>(args);
  };
  std::unique_ptr<ServerProcess> server = start();
  ASSERT_TRUE(server->running()) << server->startError();

  // Each writer has an account and raises its tries level after level; new accounts too.
  constexpr int kWriters = 8;
  // What one writer knows the server has confirmed. Only that writer's thread touches its entry
  // until the join, so the entries need no lock.
  struct Acknowledged {
    json account;
    std::map<int, int> tries;  // level -> the last count the server acknowledged
    std::vector<json> created;
  };
  // Sized before the threads start and never grown, since the threads index into it by reference.
  std::vector<Acknowledged> acked(kWriters);
  std::atomic<int> writes{0};
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w) {
    writers.emplace_back([&, w] {
      Client client(server->port());
      // An address for each writer, because account creation is limited per address and every
      // writer keeps creating accounts.
      client.SetAddress("10.9.0." + std::to_string(w));
      Reply account = client.Post("/v1/accounts", json::object());
      if (account.status != 201) return;
      acked[w].account = account.body;
      for (int n = 1;; ++n) {
        // Every tenth pass also creates an account. A refusal, such as the rate limit once the
        // address has used up its accounts, is passed over and the load goes on; status 0 ends the
        // thread.
        if (n % 10 == 0) {
          Client fresh(server->port());
          fresh.SetAddress("10.9.0." + std::to_string(w));
          Reply created = fresh.Post("/v1/accounts", json::object());
          if (created.status == 201) acked[w].created.push_back(created.body);
          if (created.status == 0) return;
        }
        client.SetAuth(acked[w].account);
        // Levels stay within 0 to 87 while n keeps growing, so a level's count rises each time
        // round: level 5 is sent 5 tries, then 93. The last count acknowledged is therefore also
        // the highest.
        int level = n % 88;
        Reply r = client.Post("/v1/progress", {{"levels", {{{"level", level}, {"tries", n}}}}});
        if (r.status != 200) return;  // the server is gone
        // Noted only after the 200. A request that was cut off may or may not have been stored, so
        // nothing is claimed for it.
        acked[w].tries[level] = n;
        ++writes;
      }
    });
  }
  // Killed once the writes are well under way.
  for (int i = 0; i < 500 && writes < 200; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // The wait above ends at 200 writes or after about five seconds. The writers are still sending
  // at this point, so the kill can fall in the middle of a request.
  server->Kill();
  // The joins must follow the kill: the writers loop until a request fails, so joining first would
  // hang. Once they have ended, acked can be read from this thread.
  for (std::thread& t : writers) t.join();
  // Without enough load before the kill the checks below would prove little, so a slow run fails
  // here.
  ASSERT_GE(writes.load(), 200);

  server = start();
  ASSERT_TRUE(server->running()) << server->startError();
  int checked = 0;
  for (const Acknowledged& a : acked) {
    // A writer whose first account was refused left its entry null and wrote nothing.
    if (a.account.is_null()) continue;
    Client client(server->port());
    client.SetAuth(a.account);
    Reply progress = client.Get("/v1/progress");
    ASSERT_EQ(progress.status, 200);
    std::map<int, int> stored;
    for (const json& l : progress.body["levels"])
      stored[l["level"].get<int>()] = l["tries"].get<int>();
    for (const auto& [level, tries] : a.tries) {
      // At least, not equal: the server may have stored a write whose reply was lost. With 93
      // acknowledged and 181 stored but unanswered, 181 still passes. A missing level reads as 0
      // and fails, since the counts sent start at 1.
      EXPECT_GE(stored[level], tries) << "level " << level;
      ++checked;
    }
    for (const json& created : a.created) {
      Client own(server->port());
      own.SetAuth(created);
      // An acknowledged account must still let its owner in after the restart, so both its id and
      // its secret have to have survived.
      EXPECT_EQ(own.Get("/v1/me").status, 200);
    }
  }
  // The lowest possible number for 200 writes: if a single writer made them all, it covered its 88
  // levels and no more. Any other split among the writers covers more.
  EXPECT_GE(checked, 88);
}

INSTANTIATE_TEST_SUITE_P(Storage, CrashTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         BackendName);

TEST(ThreeServersPostgresTest, EveryRequestToTheNextServer) {
  std::string skip;
  std::vector<std::string> storage = StorageArgs(Backend::Postgres, skip);
  if (storage.empty()) GTEST_SKIP() << skip;
  std::vector<std::unique_ptr<ServerProcess>> servers;
  // Started together: they migrate the one database once between them.
  for (int i = 0; i < 3; ++i) {
    std::vector<std::string> args = storage;
    // All three get the same fixed date, so they agree on which daily level is today's.
    args.insert(args.end(), {"--today", kToday, "--workers", "1"});
    // The third reads its lists from a "replica": the primary itself stands in for one.
    if (i == 2) args.insert(args.end(), {"--read-database", storage[1]});
    servers.push_back(std::make_unique<ServerProcess>(args));
  }
  for (auto& s : servers) ASSERT_TRUE(s->running()) << s->startError();

  // A client for each server, all of one player (and later a second) at one address.
  size_t turn = 0;
  std::string auth;
  // Hands out a new client for each request, going round the servers: requests one to four reach
  // servers 0, 1, 2 and 0. A statement that calls it once moves the turn by one.
  auto next = [&]() {
    Client c(servers[turn++ % servers.size()]->port());
    c.SetAddress("10.7.0.1");
    return c;
  };
  // The same, signed in. The account is often one that another server created, so credentials must
  // be valid on all three.
  auto as = [&](const json& account) {
    Client c = next();
    c.SetAuth(account);
    return c;
  };

  json ada = next().Post("/v1/accounts", {{"name", "Ada"}}).body;
  ASSERT_TRUE(ada.contains("secret"));
  EXPECT_EQ(as(ada).Put("/v1/me/name", {{"name", "Ada L"}}).body["name"], "Ada L");
  EXPECT_EQ(as(ada).Get("/v1/me").body["name"], "Ada L");
  // The code is made on server 0, redeemed on server 1 and tried again on server 2, which must
  // already know that it was used.
  std::string code = as(ada).Post("/v1/me/link-code", json::object()).body["code"];
  json phone = next().Post("/v1/link", {{"code", code}}).body;
  ASSERT_EQ(phone["id"], ada["id"]);
  EXPECT_EQ(next().Post("/v1/link", {{"code", code}}).error(), "link_code_used");
  as(ada).Post("/v1/progress",
               {{"levels", {{{"level", 3}, {"state", 2}, {"tries", 2}, {"best", 610}}}}});
  // The phone is a second device of the same player, so its tries are added to the first device's,
  // 2 + 5 = 7, while the higher state and the only best are kept.
  Reply merged =
      as(phone).Post("/v1/progress", {{"levels", {{{"level", 3}, {"state", 1}, {"tries", 5}}}}});
  EXPECT_EQ(merged.body["levels"][0],
            json({{"level", 3}, {"state", 2}, {"stars", 0}, {"tries", 7}, {"best", 610}}));

  std::string dailyCode = next().Get(std::string("/v1/daily/") + kToday).body["code"];
  Reply published = as(ada).Post(
      "/v1/levels", {{"code", dailyCode}, {"name", "Monday"}, {"proof", BookStroke(kToday)}});
  ASSERT_EQ(published.status, 201) << published.body.dump();
  std::string id = published.body["id"];
  EXPECT_EQ(next().Get("/v1/levels?sort=newest").body["levels"][0]["id"], id);
  json bo = next().Post("/v1/accounts", {{"name", "Bo"}}).body;
  EXPECT_EQ(as(bo).Post("/v1/levels/" + id + "/play", json::object()).body["plays"], 1);
  int budget = TodaysBudget();
  Reply verdict = as(bo).Post("/v1/levels/" + id + "/clear",
                              {{"stroke", BookStroke(kToday)}, {"best", budget}});
  ASSERT_EQ(verdict.status, 200) << verdict.body.dump();
  EXPECT_EQ(as(bo).Put("/v1/levels/" + id + "/like", json::object()).body["likes"], 1);
  // The second like reaches a different server and still counts once for the account.
  EXPECT_EQ(as(bo).Put("/v1/levels/" + id + "/like", json::object()).body["likes"], 1);
  Reply page = as(bo).Get("/v1/levels/" + id);
  EXPECT_EQ(page.body["plays"], 1);
  EXPECT_EQ(page.body["clears"], 1);
  EXPECT_TRUE(page.body["liked"].get<bool>());

  std::string results = std::string("/v1/daily/") + kToday + "/results";
  // Bo and Ada send the same budget, so the order of arrival decides: Bo is first and Ada second,
  // though different servers take the two results.
  EXPECT_EQ(as(bo).Post(results, {{"stroke", BookStroke(kToday)}, {"best", budget}}).body["rank"],
            1);
  EXPECT_EQ(as(ada).Post(results, {{"stroke", BookStroke(kToday)}, {"best", budget}}).body["rank"],
            2);
  Reply board = as(ada).Get(std::string("/v1/daily/") + kToday + "/board");
  ASSERT_EQ(board.body["top"].size(), 2u);
  EXPECT_EQ(board.body["top"][0]["name"], "Bo");
  EXPECT_EQ(board.body["me"]["rank"], 2);
  // Publishing, clearing and daily results have left the player's progress as the merge returned
  // it, and the linked device reads the same document.
  EXPECT_EQ(as(phone).Get("/v1/progress").body, merged.body);

  // The limits are the database's: 20 accounts an hour from one address, whichever server.
  int created = 2;  // Ada and Bo
  // Two accounts exist already, so 18 of these 20 requests succeed and two are refused. If each
  // server kept its own count, none would reach 20 and all 22 accounts would be created.
  for (int i = 0; i < 20; ++i) created += next().Post("/v1/accounts", json::object()).status == 201;
  EXPECT_EQ(created, 20);
}

}  // namespace
}  // namespace server_test
