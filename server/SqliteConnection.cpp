// A SQLite connection: WAL mode, foreign keys on, full sync (an acknowledged write survives a
// crash of the process and of the machine), statements prepared once and kept.
#include <sqlite3.h>

#include <string>
#include <unordered_map>

#include "server/DatabaseDrivers.h"

namespace server {
namespace {

// Everything, transactions included, runs through Query, which takes its statement from Prepare's
// cache. The connection is opened with SQLITE_OPEN_NOMUTEX, so SQLite does not guard it: only one
// thread may use it at a time.
class SqliteConnection final : public Connection {
 public:
  explicit SqliteConnection(const std::string& path) {
    int rc =
        sqlite3_open_v2(path.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
      // A failed open usually still yields a handle, which holds the message and must be closed;
      // without one, the code's general text serves.
      std::string what = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
      sqlite3_close(db_);
      throw DatabaseError(path + ": " + what, false);
    }
    // Waits up to 5 s for another connection's lock before a statement fails as busy.
    sqlite3_busy_timeout(db_, 5000);
    for (const char* pragma :
         {"PRAGMA journal_mode=WAL", "PRAGMA foreign_keys=ON", "PRAGMA synchronous=FULL"}) {
      Query(pragma, {});
    }
  }
  ~SqliteConnection() override {
    // Statements go first: sqlite3_close refuses to close a connection that still has some.
    for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
    sqlite3_close(db_);
  }

  Rows Query(const std::string& sql, const std::vector<Value>& params) override {
    sqlite3_stmt* stmt = Prepare(sql, params);
    Rows rows;
    for (;;) {
      int rc = sqlite3_step(stmt);
      if (rc == SQLITE_DONE) break;
      if (rc != SQLITE_ROW) Fail(stmt, rc);
      std::vector<Value> cells;
      int n = sqlite3_column_count(stmt);
      cells.reserve(static_cast<size_t>(n));
      for (int i = 0; i < n; ++i) {
        switch (sqlite3_column_type(stmt, i)) {
          case SQLITE_NULL:
            cells.emplace_back(nullptr);
            break;
          case SQLITE_INTEGER:
            cells.emplace_back(static_cast<int64_t>(sqlite3_column_int64(stmt, i)));
            break;
          default: {
            const unsigned char* text = sqlite3_column_text(stmt, i);
            // The length is asked for after sqlite3_column_text, which may convert the cell;
            // floats and blobs arrive here as text too.
            cells.emplace_back(std::string(reinterpret_cast<const char*>(text),
                                           static_cast<size_t>(sqlite3_column_bytes(stmt, i))));
          }
        }
      }
      rows.emplace_back(std::move(cells));
    }
    // Ends the statement, so that it keeps no lock while it waits in the cache.
    sqlite3_reset(stmt);
    return rows;
  }

  int64_t Execute(const std::string& sql, const std::vector<Value>& params) override {
    Query(sql, params);
    // Counts the rows of the latest INSERT, UPDATE or DELETE; other kinds of statement leave the
    // earlier number standing.
    return sqlite3_changes64(db_);
  }

  // IMMEDIATE takes the write lock at the start, not at the first write, where a transaction that
  // has already read could fail as busy.
  void Begin(bool write) override { Query(write ? "BEGIN IMMEDIATE" : "BEGIN", {}); }
  void Commit() override { Query("COMMIT", {}); }
  void Rollback() override { Query("ROLLBACK", {}); }

 private:
  sqlite3_stmt* Prepare(const std::string& sql, const std::vector<Value>& params) {
    // A reference into the map: a new text gets a null entry that the prepare below fills. After
    // the erase on failure it must not be used.
    sqlite3_stmt*& stmt = statements_[sql];
    if (!stmt) {
      int rc = sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()),
                                  SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
      if (rc != SQLITE_OK) {
        stmt = nullptr;
        statements_.erase(sql);
        throw DatabaseError(std::string("preparing a statement: ") + sqlite3_errmsg(db_), false);
      }
    }
    sqlite3_reset(stmt);
    // Resetting keeps old bindings; clearing them makes any parameter not given this time NULL.
    sqlite3_clear_bindings(stmt);
    // $N is a named parameter in SQLite: bound by its name, so the order in the text is free.
    for (size_t i = 0; i < params.size(); ++i) {
      std::string name = "$" + std::to_string(i + 1);
      // In "b = $2 AND a = $1" SQLite gives $2 index 1, and params[1] is bound there. A parameter
      // the text lacks has index 0 and is skipped.
      int index = sqlite3_bind_parameter_index(stmt, name.c_str());
      if (index == 0) continue;
      int rc = SQLITE_OK;
      const Value& v = params[i];
      if (const int64_t* n = std::get_if<int64_t>(&v)) {
        rc = sqlite3_bind_int64(stmt, index, *n);
      } else if (const std::string* s = std::get_if<std::string>(&v)) {
        // SQLITE_TRANSIENT has SQLite copy the text, as the cached statement outlives the caller's
        // params.
        rc = sqlite3_bind_text(stmt, index, s->data(), static_cast<int>(s->size()),
                               SQLITE_TRANSIENT);
      } else {
        rc = sqlite3_bind_null(stmt, index);
      }
      if (rc != SQLITE_OK) Fail(stmt, rc);
    }
    return stmt;
  }

  [[noreturn]] void Fail(sqlite3_stmt* stmt, int rc) {
    // Copied before the reset, which may replace the connection's message.
    std::string what = sqlite3_errmsg(db_);
    sqlite3_reset(stmt);
    // The low byte is the primary code: SQLITE_BUSY_SNAPSHOT, 517, gives 5, SQLITE_BUSY. The flag
    // thus marks lock conflicts.
    int primary = rc & 0xff;
    throw DatabaseError("sqlite: " + what, primary == SQLITE_BUSY || primary == SQLITE_LOCKED);
  }

  sqlite3* db_ = nullptr;
  std::unordered_map<std::string, sqlite3_stmt*> statements_;
};

}  // namespace

std::unique_ptr<Connection> ConnectSqlite(const std::string& path) {
  return std::make_unique<SqliteConnection>(path);
}

}  // namespace server
