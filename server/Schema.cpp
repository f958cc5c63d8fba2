/*
 * Holds the schema as a list of migrations, each a list of SQL statements, and brings a database
 * up to the end of that list. Migrate runs one transaction per migration: it reads the highest
 * version in schema_migrations, runs the next entry of kMigrations and records the new number. The
 * pass that finds nothing left to do ends the loop. A migration's place in the list is its number,
 * so entries may be added only at the end.
 */
#include "server/Schema.h"

#include <array>
#include <string>
#include <vector>

namespace server {
namespace {

// The same text for SQLite and PostgreSQL: TEXT, BIGINT and INTEGER columns only, no
// generated keys, ON CONFLICT upserts and row-value comparisons (both since SQLite 3.24).
const std::vector<std::vector<std::string>> kMigrations = {
    {
        // 1: accounts, devices, progress, the hub, the daily board, rate limits.
        "CREATE TABLE server_keys (name TEXT PRIMARY KEY, value TEXT NOT NULL)",
        "CREATE TABLE accounts (id TEXT PRIMARY KEY, name TEXT NOT NULL, created BIGINT NOT NULL)",
        "CREATE TABLE devices (id TEXT PRIMARY KEY, account TEXT NOT NULL REFERENCES accounts(id),"
        " secret_hash TEXT NOT NULL UNIQUE, created BIGINT NOT NULL)",
        "CREATE INDEX devices_account ON devices (account)",
        "CREATE TABLE link_codes (code_hash TEXT PRIMARY KEY,"
        " account TEXT NOT NULL REFERENCES accounts(id), expires BIGINT NOT NULL,"
        " used INTEGER NOT NULL)",
        "CREATE TABLE level_progress (account TEXT NOT NULL REFERENCES accounts(id),"
        " level INTEGER NOT NULL, state INTEGER NOT NULL, stars INTEGER NOT NULL, best INTEGER,"
        " PRIMARY KEY (account, level))",
        "CREATE TABLE device_tries (device TEXT NOT NULL REFERENCES devices(id),"
        " level INTEGER NOT NULL, tries BIGINT NOT NULL, PRIMARY KEY (device, level))",
        "CREATE TABLE device_stats (device TEXT NOT NULL REFERENCES devices(id),"
        " name TEXT NOT NULL, value BIGINT NOT NULL, PRIMARY KEY (device, name))",
        "CREATE TABLE daily_clears (account TEXT NOT NULL REFERENCES accounts(id),"
        " day TEXT NOT NULL, PRIMARY KEY (account, day))",
        "CREATE TABLE my_levels (account TEXT NOT NULL REFERENCES accounts(id),"
        " code TEXT NOT NULL, cleared INTEGER NOT NULL, PRIMARY KEY (account, code))",
        // difficulty: 1,000,000 less the clear rate in millionths; -1 for a level nobody played,
        // so every list is one descending index.
        "CREATE TABLE levels (id TEXT PRIMARY KEY, code TEXT NOT NULL UNIQUE, name TEXT NOT NULL,"
        " author TEXT NOT NULL REFERENCES accounts(id), created BIGINT NOT NULL,"
        " plays BIGINT NOT NULL, clears BIGINT NOT NULL, likes BIGINT NOT NULL,"
        " difficulty BIGINT NOT NULL)",
        "CREATE INDEX levels_newest ON levels (created DESC, id DESC)",
        "CREATE INDEX levels_played ON levels (plays DESC, created DESC, id DESC)",
        "CREATE INDEX levels_cleared ON levels (clears DESC, created DESC, id DESC)",
        "CREATE INDEX levels_hardest ON levels (difficulty DESC, created DESC, id DESC)",
        "CREATE TABLE level_players (level TEXT NOT NULL REFERENCES levels(id),"
        " account TEXT NOT NULL REFERENCES accounts(id), played INTEGER NOT NULL,"
        " cleared INTEGER NOT NULL, liked INTEGER NOT NULL, best INTEGER,"
        " PRIMARY KEY (level, account))",
        "CREATE TABLE daily_results (day TEXT NOT NULL, account TEXT NOT NULL"
        " REFERENCES accounts(id), best INTEGER NOT NULL, at BIGINT NOT NULL,"
        " PRIMARY KEY (day, account))",
        "CREATE INDEX daily_rank ON daily_results (day, best DESC, at, account)",
        "CREATE TABLE rate_counts (bucket TEXT NOT NULL, window_start BIGINT NOT NULL,"
        " count BIGINT NOT NULL, PRIMARY KEY (bucket, window_start))",
    },
};

}  // namespace

// The version is the length of the list, so appending a migration raises it by one.
int SchemaVersion() { return static_cast<int>(kMigrations.size()); }

// On an empty database the first pass reads 0, runs kMigrations[0] and records 1; with one
// migration in the list, the second pass reads 1, applies nothing and 1 is returned. A
// DatabaseError from any step goes to the caller.
int Migrate(Database& db) {
  int version = 0;
  for (;;) {
    bool applied = false;
    db.Transact(true, [&](Connection& c) {
      // Set again inside the lambda, so that its result depends on this run alone.
      applied = false;
      if (db.dialect() == Dialect::Postgres) {
        // Held until the transaction ends. It comes before the CREATE TABLE and the reading of the
        // version, so a second server waits here and does not act on a version read too early.
        c.Query("SELECT pg_advisory_xact_lock(7270201)", {});
      }
      c.Execute(
          "CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY,"
          " applied BIGINT NOT NULL)",
          {});
      // MAX over an empty table is NULL, which COALESCE turns into version 0.
      Rows rows = c.Query("SELECT COALESCE(MAX(version), 0) FROM schema_migrations", {});
      version = static_cast<int>(rows.at(0).Int(0));
      // A higher version would index past the end of kMigrations below, and its tables are unknown
      // to this server.
      if (version > SchemaVersion()) {
        throw DatabaseError("the database's schema is version " + std::to_string(version) +
                                ", newer than this server's " + std::to_string(SchemaVersion()),
                            false);
      }
      if (version == SchemaVersion()) return;
      // Version v means entries 0 to v - 1 are done, so the next is entry v, counted from zero.
      for (const std::string& statement : kMigrations[static_cast<size_t>(version)]) {
        c.Execute(statement, {});
      }
      ++version;
      // Recorded in the same transaction as the statements, so the number and the tables change
      // together.
      c.Execute("INSERT INTO schema_migrations (version, applied) VALUES ($1, $2)",
                {int64_t{version}, int64_t{0}});
      applied = true;
    });
    if (!applied) return version;
  }
}

}  // namespace server
