#pragma once
// The fixture of the server's tests: a real flightline-server on loopback over SQLite or over
// PostgreSQL (a throwaway cluster, started once for the test program), its "today" the
// Monday 2027-01-04 of the shipped daily book.
#include <gtest/gtest.h>

#include <string>

#include "ServerHarness.h"

namespace server_test {

enum class Backend { Sqlite, Postgres };

inline constexpr const char* kToday = "2027-01-04";

// What today's proven stroke leaves of the budget, with `extraStill` frames of the finger
// standing still at its end (each costs budget; the stroke still clears), from a replay here.
int TodaysBudget(int extraStill = 0);

// The test program's cluster, started on first use; nullptr with `why` when there is none.
PostgresCluster* SharedCluster(std::string& why);

// --data of a fresh folder or --database of a fresh database, for `backend`.
std::vector<std::string> StorageArgs(Backend backend, std::string& skip);

class ServerTest : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override;
  // The server stops cleanly on SIGTERM (under the sanitizers: with no leak).
  void TearDown() override;
  // A client with an address of its own.
  Client NewClient();
  // A new account (its id, secret and name), `client` set to use it.
  nlohmann::json NewAccount(Client& client, const std::string& name = "");
  // A stroke that clears today's level, its budget left, and the level's code.
  nlohmann::json Clearing(int extraStill = 0);
  int Budget(int extraStill = 0);
  std::string TodaysCode();

  std::unique_ptr<ServerProcess> server_;
  int clients_ = 0;
};

std::string BackendName(const ::testing::TestParamInfo<Backend>& info);

}  // namespace server_test
