#pragma once
// The server's storage: one interface over SQLite and PostgreSQL. Every statement is prepared
// (and kept prepared per connection) with $1, $2 ... parameters, the same text on both, so
// nothing a client sends ever becomes part of a statement.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace server {

using Value = std::variant<std::nullptr_t, int64_t, std::string>;

class Row {
 public:
  explicit Row(std::vector<Value> cells) : cells_(std::move(cells)) {}
  bool Null(size_t i) const { return std::holds_alternative<std::nullptr_t>(cells_.at(i)); }
  int64_t Int(size_t i) const;
  const std::string& Text(size_t i) const;
  size_t size() const { return cells_.size(); }

 private:
  std::vector<Value> cells_;
};
using Rows = std::vector<Row>;

// `transient`: the same transaction may succeed when tried again (a lock, a serialization
// conflict, a connection lost).
struct DatabaseError : std::runtime_error {
  DatabaseError(const std::string& what, bool isTransient)
      : std::runtime_error(what), transient(isTransient) {}
  bool transient;
};

enum class Dialect { Sqlite, Postgres };

class Connection {
 public:
  virtual ~Connection() = default;
  // Runs one statement; the rows it returns (none for most writes).
  virtual Rows Query(const std::string& sql, const std::vector<Value>& params) = 0;
  // Runs one statement; the number of rows it changed.
  virtual int64_t Execute(const std::string& sql, const std::vector<Value>& params) = 0;
  virtual void Begin(bool write) = 0;
  virtual void Commit() = 0;
  virtual void Rollback() = 0;
};

class Database {
 public:
  // The database file `path` (made when missing), WAL mode, foreign keys on.
  static std::unique_ptr<Database> OpenSqlite(const std::string& path, size_t connections);
  // A postgresql:// URL, as libpq reads it.
  static std::unique_ptr<Database> OpenPostgres(const std::string& url, size_t connections);

  Dialect dialect() const { return dialect_; }

  // Runs `work` in one transaction on a connection of the pool: committed when it returns,
  // rolled back when it throws. A transient failure tries the whole transaction again (at most
  // five times), so `work` must do nothing but talk to the database.
  void Transact(bool write, const std::function<void(Connection&)>& work);
  // One statement outside a transaction (a read).
  Rows Read(const std::string& sql, const std::vector<Value>& params);

  ~Database();

 private:
  using Factory = std::function<std::unique_ptr<Connection>()>;
  Database(Dialect dialect, Factory factory, size_t connections);
  std::unique_ptr<Connection> Acquire();
  void Release(std::unique_ptr<Connection> connection);

  Dialect dialect_;
  Factory factory_;
  size_t capacity_;
  size_t open_ = 0;
  std::mutex mutex_;
  std::condition_variable freed_;
  std::vector<std::unique_ptr<Connection>> idle_;
  // SQLite has one writer at a time: taking turns here is fairer and quicker than its
  // sleeping busy handler.
  std::mutex sqliteWriter_;
};

}  // namespace server
